#pragma once
// The daily missions' progress tracker. For now it counts the reports of each kind for the run;
// the missions of the day, their targets, rewards and the record come with the missions.
#include <array>

#include "data/SingletonBase.h"

enum class DailyMissionType { UseProp = 0, ClassModel = 1, LevelModel = 2 };

class DailyMissionCheckManager : public SingletonBase<DailyMissionCheckManager> {
public:
    using SingletonBase<DailyMissionCheckManager>::Instance;

    /// One progress report of `num` for the missions of kind `type`.
    void Check(DailyMissionType type, int num) { counts_[static_cast<size_t>(type)] += num; }
    int GetReported(DailyMissionType type) const { return counts_[static_cast<size_t>(type)]; }

private:
    friend class SingletonBase<DailyMissionCheckManager>;
    DailyMissionCheckManager() = default;
    std::array<int, 3> counts_{};
};
