/*
 * Numbers the tutorial steps and pairs each number with its text in a compile-time table.
 * UIGuideTypeName reads that table, so the enum and the table have to change together.
 */
#pragma once
// The steps of the tutorial. Each member name is also the key of the step's flag under "UIGuide"
// in the player record (true while the step is still to be shown).
#include <string_view>

#include "data/EnumText.h"

// Values run from 1 to 14 without a gap, so a zero-initialised step equals none of the members.
enum class UIGuideType {
    LevelInfoGuide = 1,
    MainInterfaceUpgradeGuide = 2,
    MainInterfaceStartGameGuide = 3,
    CharaterDetailGuide = 4,
    GameRebornGuide = 5,
    GameEndingScoreNextGuide = 6,
    GameEndingScoreCloseGuide = 7,
    GamePlayerUILeftGuide = 8,
    GamePlayerUIRightGuide = 9,
    GamePlayerUIUseCurPropGuide = 10,
    GamePlayerUIUseFlyBmobGuide = 11,
    GamePlayerUIUseSpeedupGuide = 12,
    GamePlayerUIShowTextGuide = 13,
    LeftRoleGuide = 14,
};

// A new step needs its own row here and the count 14 raised with it. The texts copy the member
// spelling exactly, CharaterDetailGuide included: as record keys, a changed text would no longer
// match the flag stored under the old one.
inline constexpr EnumNames<UIGuideType, 14> kUIGuideTypeNames{{{
    {UIGuideType::LevelInfoGuide, "LevelInfoGuide"},
    {UIGuideType::MainInterfaceUpgradeGuide, "MainInterfaceUpgradeGuide"},
    {UIGuideType::MainInterfaceStartGameGuide, "MainInterfaceStartGameGuide"},
    {UIGuideType::CharaterDetailGuide, "CharaterDetailGuide"},
    {UIGuideType::GameRebornGuide, "GameRebornGuide"},
    {UIGuideType::GameEndingScoreNextGuide, "GameEndingScoreNextGuide"},
    {UIGuideType::GameEndingScoreCloseGuide, "GameEndingScoreCloseGuide"},
    {UIGuideType::GamePlayerUILeftGuide, "GamePlayerUILeftGuide"},
    {UIGuideType::GamePlayerUIRightGuide, "GamePlayerUIRightGuide"},
    {UIGuideType::GamePlayerUIUseCurPropGuide, "GamePlayerUIUseCurPropGuide"},
    {UIGuideType::GamePlayerUIUseFlyBmobGuide, "GamePlayerUIUseFlyBmobGuide"},
    {UIGuideType::GamePlayerUIUseSpeedupGuide, "GamePlayerUIUseSpeedupGuide"},
    {UIGuideType::GamePlayerUIShowTextGuide, "GamePlayerUIShowTextGuide"},
    {UIGuideType::LeftRoleGuide, "LeftRoleGuide"},
}}};

inline std::string_view UIGuideTypeName(UIGuideType t) {
    return kUIGuideTypeNames.NameOf(t);
}
