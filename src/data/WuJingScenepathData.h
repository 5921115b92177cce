#pragma once
// "Data/WuJingScenepathData": the five endless tracks (rows 1 to 5) and their lap time allowance:
// after lap n the next lap gets max(InitTime - ReduceTime x n, MinTime) seconds.
#include <string>

#include "data/IData.h"
#include "data/SingletonBase.h"

class WuJingScenepathData : public IData, public SingletonBase<WuJingScenepathData> {
public:
    using SingletonBase<WuJingScenepathData>::Instance;

    static constexpr int kTrackCount = 5;

    const std::string& GetSceneName(int id) const { return GetProperty("SceneName", id); }
    const std::string& GetPathModelName(int id) const { return GetProperty("PathModelName", id); }
    /// Row of RoadData with the track's points.
    int GetPathID(int id) const { return GetInt("PathId", id); }
    float GetInitTime(int id) const { return GetFloat("InitTime", id); }
    float GetReduceTime(int id) const { return GetFloat("ReduceTime", id); }
    float GetMinTime(int id) const { return GetFloat("MinTime", id); }

private:
    friend class SingletonBase<WuJingScenepathData>;
    WuJingScenepathData() { InitData("Data/WuJingScenepathData"); }
};
