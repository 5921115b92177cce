#pragma once
// "Data/DailyMissionData": the daily missions. Ids run from 1; rows 1, 3 and 5 are the day's set,
// and a claimed mission hands its place to the next row when that row counts the same kind
// (chains of one kind stand in rising target order).
#include <string>

#include "data/IData.h"
#include "data/SingletonBase.h"

class DailyMissionData : public IData, public SingletonBase<DailyMissionData> {
public:
    using SingletonBase<DailyMissionData>::Instance;

    /// Kept with the row, not shown.
    const std::string& GetMissionName(int id) const { return GetProperty("missionName", id); }
    /// The text on the panel.
    const std::string& GetMissionDes(int id) const { return GetProperty("missionDes", id); }
    /// A DailyMissionType member name.
    const std::string& GetMissionType(int id) const { return GetProperty("missionType", id); }
    /// Count needed (the column is spelled so).
    int GetMissionTarget(int id) const { return GetInt("missonTarget", id); }
    /// "kind*amount": kind 1 coins, any other jewels.
    const std::string& GetMissionReward(int id) const { return GetProperty("missionReward", id); }
    const std::string& GetMissionIcon(int id) const { return GetProperty("missionIcon", id); }

private:
    friend class SingletonBase<DailyMissionData>;
    DailyMissionData() { InitData("Data/DailyMissionData"); }
};
