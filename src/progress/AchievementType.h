#pragma once
// What an achievement counts. The achievement table's "CheckType" holds these values.
#include <string_view>

#include "data/EnumText.h"

enum class AchievementType : int {
    CollectCoin_Total = 1,       // coins added to the record
    CollectJewel_Total = 2,      // jewels added to the record
    UsePropCount_Total = 3,      // items used in won races
    Role_Count_Total = 4,        // number of owned characters
    AnyRole_Level = 5,           // level of a character just added or upgraded
    Level_Star_Count_Total = 6,  // stars of all levels
    Level_Count = 7,             // current challenge level
    WinCountTotal = 8,           // won races
    WeedoutWinCount = 9,         // won elimination races
    RankWinCount = 10,           // won rank races
    LimitTimeWinCount = 11,      // won time-limit races
    DealMeatWinCount = 12,       // won duels
};

inline constexpr EnumNames<AchievementType, 12> kAchievementTypeNames{{{
    {AchievementType::CollectCoin_Total, "CollectCoin_Total"},
    {AchievementType::CollectJewel_Total, "CollectJewel_Total"},
    {AchievementType::UsePropCount_Total, "UsePropCount_Total"},
    {AchievementType::Role_Count_Total, "Role_Count_Total"},
    {AchievementType::AnyRole_Level, "AnyRole_Level"},
    {AchievementType::Level_Star_Count_Total, "Level_Star_Count_Total"},
    {AchievementType::Level_Count, "Level_Count"},
    {AchievementType::WinCountTotal, "WinCountTotal"},
    {AchievementType::WeedoutWinCount, "WeedoutWinCount"},
    {AchievementType::RankWinCount, "RankWinCount"},
    {AchievementType::LimitTimeWinCount, "LimitTimeWinCount"},
    {AchievementType::DealMeatWinCount, "DealMeatWinCount"},
}}};

inline std::string_view AchievementTypeName(AchievementType t) {
    return kAchievementTypeNames.NameOf(t);
}
