#pragma once
// "Data/MissionData": the missions that levels name. In "Desc" every "N" stands for the target.
#include <string>

#include "data/IData.h"
#include "data/MissionType.h"
#include "data/SingletonBase.h"

class MissionData : public IData, public SingletonBase<MissionData> {
public:
    using SingletonBase<MissionData>::Instance;

    MissionType GetMissionType(int id) const { return ParseMissionType(GetProperty("MissionType", id)); }
    /// Description on the level briefing, "N" standing for the target.
    const std::string& GetDesc(int id) const { return GetProperty("Desc", id); }
    /// Short description on the in-race mission board.
    const std::string& GetGameDes(int id) const { return GetProperty("GameDes", id); }
    const std::string& GetIcon(int id) const { return GetProperty("Icon", id); }

private:
    friend class SingletonBase<MissionData>;
    MissionData() { InitData("Data/MissionData"); }
};
