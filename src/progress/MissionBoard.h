#pragma once
// The race's three missions, and the player's item uses for the daily missions. In level mode the board reads
// the level's missions when the race scene starts, follows the race counters through their change events,
// keeps each mission's progress text, marks a mission complete (once) and counts one star for it. Missions
// that can only be judged at the line (time left, place, crashes, hits) are tested by CheckMission when a
// race is won. In endless mode the board hides and tracks nothing.
//
// The race HUD hands the board its three mission slots (SetMissionSlots); each slot has the
// children "Count" (progress), "Desc" (description) and "Complete" (the completion mark), which the
// board keeps up to date from then on.
#include <string>
#include <vector>

#include "data/MissionType.h"
#include "data/SceneSingletonBase.h"
#include "engine/ChangeEvent.h"
#include "engine/Component.h"
#include "engine/Object.h"

class GameData;

namespace engine {
class Transform;
}  // namespace engine

class MissionBoard : public SceneSingletonBase<MissionBoard> {
public:
    /// Missions a race can have (the HUD's slots).
    static constexpr int kSlotCount = 3;

    /// One mission of the race.
    struct MissionStruct {
        /// Row of the mission table.
        int id = 0;
        MissionType type = MissionType::Coin;
        std::string icon;
        /// Progress: the count so far; the seconds left for LimitTime; the current place for
        /// Ranking.
        float curNum = 0.0f;
        /// Target, from the level's "MissionNumList".
        float maxNum = 0.0f;
        /// Completed in this race.
        bool isComplete = false;
        /// The progress as the HUD shows it: "3I30" (progress "I" target), "12:50" for the
        /// seconds and hundredths left of a time limit, the place held ("2nd") for a ranking.
        std::string countText;
        /// The short description, its "N" replaced by the target.
        std::string desText;
        /// The HUD slot showing it, once the HUD handed its slots over.
        engine::Ref<engine::Transform> showTrans;
    };

    /// The HUD's mission slots, in mission order.
    std::vector<engine::Ref<engine::Transform>> tranMissionList;
    /// Reserved; no rule reads it.
    bool isFailMission = false;
    /// The target place of the level's ranking mission; 5 when the level has none (the race
    /// manager wins a rank race by the same place).
    int minRank = 5;
    /// Level of the race.
    int iCurLevel = 0;
    /// The level's missions in table order (at most three; rows that cannot be read are left out).
    std::vector<MissionStruct> missionList;
    /// Reserved; not read.
    MissionType curMissionType = MissionType::LimitTime;
    /// The level has a time-limit mission, refreshed every frame.
    bool isUpdateLimitTimeCheck = false;
    /// Times CheckMission ran (once per won race).
    int checkCount = 0;

    /// Raised with a mission's index when its progress or completion changed.
    engine::ChangeEvent<int> MissionChangeEvent;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Level mode: reads the level's missions and follows the race counters.
    void InitMission();
    /// At a won finish: the missions judged at the line are completed when their rule holds.
    void CheckMission();
    /// The HUD's slots (children "Count", "Desc", "Complete"); slots beyond the missions hide.
    void SetMissionSlots(const std::vector<engine::Transform*>& slots);

    // The race counters' change events.
    void RankChange(int rank);
    void CoinChange(int coins);
    void CrashChange(int crashes);
    void ItemUseChange(int uses);
    void BeHitChange(int hits);
    void SpeedUpChange(int speedUps);
    void CrashCarChange(int knocked);

    /// The HUD's progress text of a mission.
    static std::string ProgressText(MissionType type, float curNum, float maxNum);

private:
    /// Sets the progress of every mission of `type`; completes those done during the race.
    void Progress(MissionType type, float value);
    void CompleteMission(size_t index);
    void ShowSlot(size_t index);
    /// Seconds left of the race's time budget.
    static float TimeLeft();
    void Unsubscribe();

    /// To the race state's counters, and to the race flow's finish.
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription finish_;
    engine::Subscription itemUses_;
    bool limitTimeShown_ = false;
};
