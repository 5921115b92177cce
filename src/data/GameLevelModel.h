#pragma once
// The goal of a level. Stored in the game-level table by member name.
#include <string_view>

#include "data/EnumText.h"

enum class GameLevelModel {
    Rank = 0,       // race the laps; the finishing place counts
    DualMeet = 1,   // head-to-head race against one opponent
    Weedout = 2,    // elimination: every "UseTime" seconds the last car drops out
    LimitTime = 3,  // reach the finish within "UseTime" seconds
    WuJing = 4,     // endless mode; never stored in a level row
};

inline constexpr EnumNames<GameLevelModel, 5> kGameLevelModelNames{{{
    {GameLevelModel::Rank, "Rank"},
    {GameLevelModel::DualMeet, "DualMeet"},
    {GameLevelModel::Weedout, "Weedout"},
    {GameLevelModel::LimitTime, "LimitTime"},
    {GameLevelModel::WuJing, "WuJing"},
}}};

inline std::string_view GameLevelModelName(GameLevelModel m) {
    return kGameLevelModelNames.NameOf(m);
}
/// Member name (letter case matters) or number; throws FormatError otherwise.
inline GameLevelModel ParseGameLevelModel(std::string_view text) {
    return kGameLevelModelNames.Parse(text, "GameLevelModel");
}
