#pragma once
// "Data/DailyMissionData": the daily missions. Ids run from 1; rows 1, 3 and 5 are the day's set,
// and a claimed mission hands its place to the next row when that row counts the same kind
// (chains of one kind stand in rising target order).
#include <string>
#include <utility>

#include "data/EnumText.h"
#include "data/IData.h"
#include "data/SingletonBase.h"

/// What a daily mission counts.
enum class DailyMissionType { UseProp = 0, ClassModel = 1, LevelModel = 2 };

inline constexpr EnumNames<DailyMissionType, 3> kDailyMissionTypeNames{{{
    {DailyMissionType::UseProp, "UseProp"},
    {DailyMissionType::ClassModel, "ClassModel"},
    {DailyMissionType::LevelModel, "LevelModel"},
}}};

class DailyMissionData : public IData, public SingletonBase<DailyMissionData> {
public:
    using SingletonBase<DailyMissionData>::Instance;

    /// Kept with the row, not shown.
    const std::string& GetMissionName(int id) const { return GetProperty("missionName", id); }
    /// The text on the panel.
    const std::string& GetMissionDes(int id) const { return GetProperty("missionDes", id); }
    /// A DailyMissionType member name.
    const std::string& GetMissionType(int id) const { return GetProperty("missionType", id); }
    /// The kind it counts; a name that is none throws FormatError.
    DailyMissionType GetKind(int id) const {
        return kDailyMissionTypeNames.Parse(GetMissionType(id), "DailyMissionType");
    }
    /// Count needed (the column is spelled so).
    int GetMissionTarget(int id) const { return GetInt("missonTarget", id); }
    /// "kind*amount": kind 1 coins, any other jewels.
    const std::string& GetMissionReward(int id) const { return GetProperty("missionReward", id); }
    /// The reward as (kind, amount); a cell that is not "kind*amount" throws FormatError.
    std::pair<int, int> GetReward(int id) const {
        const auto reward = ConvertTool::StringToAnyTypeArray<int>(GetMissionReward(id), '*');
        if (!reward || reward->size() < 2) throw FormatError("the reward is not kind*amount");
        return {(*reward)[0], (*reward)[1]};
    }
    const std::string& GetMissionIcon(int id) const { return GetProperty("missionIcon", id); }

private:
    friend class SingletonBase<DailyMissionData>;
    DailyMissionData() { InitData("Data/DailyMissionData"); }
};
