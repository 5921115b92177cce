#pragma once
// The level map: a strip 8000 units long that scrolls sideways (drag, swipe, mouse wheel, keys),
// with one button per level along a winding road through the places of the levels' tracks. The
// cleared levels show their stars, the current one glows, the locked ones are grey and ignore
// taps. Opened from the main menu, it scrolls to the current level and, for a new player, opens
// that level's briefing at once.
#include <vector>

#include "data/SceneSingletonBase.h"
#include "engine/Object.h"
#include "ui/UIBoxBase.h"

namespace engine {
class GameObject;
class UIButton;
class UIScrollArea;
}  // namespace engine
class LevelSelectItem;

class LevelSelectControllor : public SceneSingletonBase<LevelSelectControllor, UIBoxBase> {
public:
    /// The first level not yet cleared.
    int CurChallengeLevel = 1;
    /// The map was opened from the main menu.
    bool bMainInterfaceEnter = false;
    /// Seconds after showing before the briefing or the gift check follows.
    static constexpr float kFollowUpSeconds = 0.1f;

    engine::Ref<engine::UIScrollArea> scrollArea;
    std::vector<engine::Ref<LevelSelectItem>> items;

    UISceneModuleType moduleType() const override { return UISceneModuleType::LevelSelect; }
    /// The map fills the window; its groups are pinned to the screen's edges.
    bool FitsToWindow() const override { return false; }
    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override;
    void Update() override;
    engine::UIButton* DefaultFocus() override;

    /// Builds the buttons from the layout resource (once) and sets every level's state.
    void InitData();
    /// The button of a level (1 ..), or null.
    LevelSelectItem* Item(int level) const;
    /// Scrolls so that the level's button stands near the left edge.
    void ScrollToLevel(int level);

    void BackOnClick();
    void NewPlayerGiftOnClick();
    void RewardGift3StarBtnOnClick();
    void RewardGift4StarBtnOnClick();
    void RewardGift5StarBtnOnClick();
    void RewardGift0StarBtnOnClick();

private:
    void Build();
    void Refresh();
    void FitScreen();
    engine::Routine FollowUp();
    bool built_ = false;
    float shownWidth_ = 0.0f;
    float giftRowWidth_ = 0.0f;  // the open gift doors, from the left edge
};

/// The level map's layout.
void BuildLevelSelect(engine::GameObject* root);
