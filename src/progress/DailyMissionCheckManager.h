#pragma once
// The daily missions' tracker. Three missions are on show each calendar day (rows 1, 3 and 5 of
// the table, set at the first menu visit of the day); progress is counted per row for every row
// of a kind, shown or not, so a follow-up mission already holds what was done while its
// predecessor was on show. Each mission's reward can be claimed once a day; a claimed mission
// hands its place to the next row when that row counts the same kind.
//
// The record holds "DailyMission"/"CurNum" and "State" (one entry per row), "CurMissionId" (the
// three rows on show) and "DateTime" (when the set was made, a UTC stamp "yyyy-MM-dd HH:mm:ssZ"; older
// records hold a local time without the "Z"). The tracker writes the record in memory only; the record is
// saved at the game's save points.
#include <string>
#include <vector>

#include "data/DailyMissionData.h"
#include "data/SingletonBase.h"

/// One row of the daily-mission table with its progress of the day.
struct DailyMissionDataStruct {
    int id = 0;
    std::string missionName;
    std::string missionDes;
    DailyMissionType missionType = DailyMissionType::UseProp;
    /// Progress, without upper bound.
    int missionCurCount = 0;
    int missionTarget = 0;
    int missionRewardCount = 0;
    /// 1 coins, any other value jewels.
    int missionRewardType = 0;
    /// Claimed today.
    bool isGetReward = false;
    std::string icon;
};

class DailyMissionCheckManager : public SingletonBase<DailyMissionCheckManager> {
    friend class SingletonBase<DailyMissionCheckManager>;

public:
    using SingletonBase<DailyMissionCheckManager>::Instance;

    /// Missions on show at a time.
    static constexpr int dailyMissionCount = 3;

    /// Every row of the table, in id order.
    std::vector<DailyMissionDataStruct> missionList;
    /// Per row: the progress, and 1 once its reward was claimed.
    std::vector<int> CurNum;
    std::vector<int> GetState;
    /// The rows on show.
    std::vector<int> CurMissionId;
    /// True until Init has built the rows in this run.
    bool firstInit = true;

    /// Builds the rows from the table, once per run.
    void Init();
    /// The day check of the daily panel (each start of the menu scene): a new day (no stored
    /// date, or today is later than the stored day) shows rows 1, 3 and 5 afresh with every count
    /// and claim at 0; otherwise the stored state is loaded. Days are the player's local calendar
    /// days of a UTC stamp. A clock set back by up to two days keeps the stored day and its state,
    /// so going back and forth in time neither repeats a claim nor wipes progress; a stored date
    /// further ahead than that, or one that cannot be read, keeps the state and takes today's date
    /// (the missions never freeze until a day far ahead).
    void CheckDay();
    /// Today's state is loaded or made in this run.
    bool IsDayChecked() const { return dayChecked_; }
    /// New day: every count and claim to 0, stored.
    void RreshNum();
    /// Loads the day's state from the record.
    void LoadNum();
    /// Stores every row's progress and claim.
    void SaveState();
    /// The day's first missions: rows 1, 3 and 5.
    std::vector<int> GetRandomId() const { return {1, 3, 5}; }
    /// After a claim: the places showing `missionId` show the next row if it counts the same kind
    /// (true); stores the rows on show either way.
    bool ChangeToNextLevelMission(int missionId);

    /// One progress report of `num` for every row of kind `type`. The tracker sets itself up and
    /// checks the day at its first report if nothing did before.
    void Check(DailyMissionType type, int num);

    enum class State { Lock = 0, Unfinished = 1, CanGet = 2, HasGot = 3 };
    /// The row of `missionId`, or null.
    const DailyMissionDataStruct* Row(int missionId) const;
    State StateOf(int missionId) const;
    /// Claims the reward of a mission in CanGet: coins or jewels into the record, then its place
    /// moves to the follow-up. False, and nothing changes, in any other state.
    bool Claim(int missionId, bool* changedToNext = nullptr);
    /// Missions on show whose reward is ready (the main menu's badge).
    int CanGetCount() const;
    /// Whether the mission is one the player can do now (and so is offered): a row of the table
    /// whose kind the game has opened (endless runs need the endless mode). The day's rows stay
    /// as they are; a mission not offered today is simply not shown until it can be done.
    bool Offered(int missionId) const;

private:
    DailyMissionCheckManager() = default;
    bool dayChecked_ = false;
};
