#pragma once
// The achievements' tracker: twelve goals, one per check type, each of three levels with rising
// targets. Each goal has a slot in the record ("Achievement"/"Ids", "CurrentNum", "State",
// "AlreadyIsGet", one entry per slot); the slot stands at the row of its current level (slot k
// starts at row 3k + 1). Other parts report progress with Check(type, num); the row's
// "IsCumulative" decides whether a report adds to the slot's progress or replaces it. A reached
// target holds the progress until the level's reward is claimed, which moves the slot to the next
// level; after level 3 the goal is finished and takes no more reports.
//
// The tracker writes the record in memory only; the record is saved at the game's save points.
#include <array>
#include <set>
#include <vector>

#include "data/SingletonBase.h"
#include "engine/ChangeEvent.h"
#include "progress/AchievementType.h"

/// State of one achievement entry.
enum class GetState { NowGet = 1, BeforeGet = 2, AfterGet = 3 };

class AchievementCheckManager : public SingletonBase<AchievementCheckManager> {
    friend class SingletonBase<AchievementCheckManager>;

public:
    using SingletonBase<AchievementCheckManager>::Instance;

    static constexpr int AchievementCount = 12;
    static constexpr int AchiecementLevelMax = 3;

    /// The row each slot stands at (the record's "Ids").
    std::vector<int> AchievementIds;
    /// Rows of the achievement table.
    int DataCount = 0;
    /// "TargetNum" by [check type - 1][level - 1]; -1 where the table has no such row.
    std::array<std::array<int, AchiecementLevelMax>, AchievementCount> AchiecementArray{};
    /// Rows whose goal is finished (the values of "AlreadyIsGet").
    std::set<int> AchievementAlreadyDone;

    /// Raised with the slot's index whenever a slot's progress or level changed (the list box
    /// refreshes while it exists).
    engine::ChangeEvent<int> SlotChangeEvent;

    /// Makes the record report to this tracker (coins and jewels added, owned models stored, the
    /// achievement lists stored). The game calls it once at start-up.
    static void Install();

    /// Reads the table and the record; makes fresh slots when the record has none (or not 12).
    void Init();
    bool IsInit() const { return isInit_; }
    /// Writes fresh slots (level 1, no progress) into the record; earlier progress is gone.
    void CreateAchievement();
    void RefreshIds(const std::vector<int>& newIds);
    void RefreshAlreadyDone(const std::vector<int>& alreadyDone);

    /// One progress report. The tracker sets itself up at its first report if nothing did before.
    void Check(AchievementType type, int num);
    /// Stores the progress of slot `index` at row `id`, unless its target is already reached.
    void UpdateState(int id, int index, float num);
    /// Re-evaluates a slot that has just moved to row `id` (owned models and their levels).
    void CheckAgainAfterGetReward(int id);

    /// One slot as its list entry shows it.
    struct Slot {
        int achievementId = 0;  // row
        int achievementIndex = 0;
        int achievementLevel = 0;
        int curNum = 0;  // progress, truncated
        int targetNum = 0;
        bool isCumulative = false;
        GetState getState = GetState::BeforeGet;
        std::vector<int> rewardIdArr;
        std::vector<int> rewardCountArr;
    };
    /// Slot `index` from the record and the table (a row that cannot be read shows as in progress
    /// with no target and no reward).
    Slot GetSlot(int index) const;
    /// Slots in the record.
    int SlotCount() const;
    /// Claims the reward of slot `index`'s current level: moves the slot on (or finishes the goal)
    /// and adds the rewards to the record. False, and nothing changes, unless the slot is NowGet.
    bool Claim(int index);
    /// Slots whose reward is ready (the main menu's badge).
    int NowGetCount() const;

private:
    AchievementCheckManager() { Install(); }
    int TargetOf(int id) const;
    bool isInit_ = false;
};
