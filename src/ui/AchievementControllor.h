#pragma once
// The achievement list of the menu: one entry per goal, rewards ready first, then goals in
// progress, finished goals last (each group by level, then by row). A claim pays the entry's
// level, moves the goal on and lets the list settle into its new order.
#include <vector>

#include "data/SceneSingletonBase.h"
#include "engine/ChangeEvent.h"
#include "engine/Object.h"
#include "progress/AchievementCheckManager.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UIScrollArea;
}

/// One entry of the list (template "AchievementItem").
class AchievementItem : public engine::Component {
public:
    int achievementId = 0;
    int achievementIndex = 0;
    int achievementLevel = 0;
    std::vector<int> rewardIdArr;
    std::vector<int> rewardCountArr;
    int curNum = 0;
    int targetNum = 0;
    GetState getState = GetState::BeforeGet;
    bool isCumulative = false;

    /// Reads its slot from the tracker and shows it.
    void InitData();
    /// The claim button.
    void GetOnClick();
};

class AchievementControllor : public SceneSingletonBase<AchievementControllor, UIBoxBase> {
public:
    /// Height of one entry, design units.
    static constexpr float ItemLength = 118.0f;
    /// Where entry 0 stands in the list.
    static constexpr float kTopY = 110.0f;
    /// Raised with the number of rewards ready whenever the list refreshed (the main menu's badge).
    static inline engine::ChangeEvent<int> AchievementCountEvent;

    /// The entries, slot by slot.
    std::vector<engine::Ref<AchievementItem>> items;

    UISceneModuleType moduleType() const override { return UISceneModuleType::Achievement; }
    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override;
    void OnDestroy() override;

    void InitData();
    void RefreshData();
    /// The entries in list order.
    std::vector<AchievementItem*> SortAchievementItem() const;
    static bool CompareAchievementItem(const AchievementItem& a, const AchievementItem& b);
    /// After a claim: the claimed entry slides out and the list settles into its new order.
    void MoveItemPosAfterGet(AchievementItem* claimed);

private:
    void SetAchievementCount(int count);
    engine::Ref<engine::Transform> list_;
    engine::Ref<engine::UIScrollArea> scroll_;
    int slotHandler_ = 0;
};
