#pragma once
// What a level mission counts. Stored in the mission table by member name.
#include <string_view>

#include "data/EnumText.h"

enum class MissionType {
    LimitTime = 0,    // finish with time left of the level's budget
    Ranking = 1,      // finish at or above a place
    Coin = 2,         // collect at least N coins
    Crash = 3,        // fewer than N rear-end crashes
    Item = 4,         // use at least N items
    BeHitByItem = 5,  // be hit by weapons fewer than N times
    SpeedUp = 6,      // start at least N speed-ups
    CrashCar = 7,     // knock at least N traffic cars away
};

inline constexpr EnumNames<MissionType, 8> kMissionTypeNames{{{
    {MissionType::LimitTime, "LimitTime"},
    {MissionType::Ranking, "Ranking"},
    {MissionType::Coin, "Coin"},
    {MissionType::Crash, "Crash"},
    {MissionType::Item, "Item"},
    {MissionType::BeHitByItem, "BeHitByItem"},
    {MissionType::SpeedUp, "SpeedUp"},
    {MissionType::CrashCar, "CrashCar"},
}}};

inline std::string_view MissionTypeName(MissionType m) {
    return kMissionTypeNames.NameOf(m);
}
inline MissionType ParseMissionType(std::string_view text) {
    return kMissionTypeNames.Parse(text, "MissionType");
}
