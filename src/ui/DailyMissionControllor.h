#pragma once
// The daily missions of the menu: the day's three missions with their progress and rewards. Made
// at every start of the menu scene, it runs the day check first (a new day starts afresh). A
// claim pays the mission, shows its reward, and the place moves to the mission's follow-up.
#include <vector>

#include "data/SceneSingletonBase.h"
#include "engine/ChangeEvent.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "progress/DailyMissionCheckManager.h"
#include "ui/UIBoxBase.h"

/// One of the three places (children "Item1".."Item3" of the panel).
class DailyMissionItem : public engine::Component {
public:
    using State = DailyMissionCheckManager::State;

    int missionId = 0;
    State state = State::Lock;

    /// Shows mission `missionId` as it stands.
    void SetData(int id);
    /// The claim button.
    void GetOnClick();
    /// The place turns over to its follow-up: out to the right, in from the left.
    engine::Routine ChangeAnim();
    bool IsTurning() const { return turning_; }

private:
    bool turning_ = false;
};

class DailyMissionControllor : public SceneSingletonBase<DailyMissionControllor, UIBoxBase> {
public:
    /// Raised with the number of rewards ready on show (the main menu's task badge).
    static inline engine::ChangeEvent<int> TaskCountEvent;

    /// The rows on show.
    std::vector<int> curMissionIds;
    std::vector<engine::Ref<DailyMissionItem>> items;

    UISceneModuleType moduleType() const override { return UISceneModuleType::DailyMission; }
    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override;

    /// The day check and the places' missions.
    void InitData();
    /// Shows the three places and the badge.
    void SetData();
    void SetTipsCount();

private:
    /// The places' heights in the panel, top first (the layout's).
    std::vector<float> placeY_;
};

/// The reward of a claimed daily mission: coins or jewels, and an OK.
class DailyMissionRewardControllor : public SceneSingletonBase<DailyMissionRewardControllor, UIBoxBase> {
public:
    /// 1 coins, otherwise jewels; and the amount.
    int rewardType = 1;
    int rewardCount = 0;

    UISceneModuleType moduleType() const override { return UISceneModuleType::DailyMissionReward; }
    void Init() override;
    /// Sets the reward shown by the next Show.
    void SetReward(int type, int count);
    void Show() override;
    void Hide() override;
    void Back() override;
};
