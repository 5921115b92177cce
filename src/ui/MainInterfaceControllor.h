#pragma once
// The main menu: the characters on the garage's podium (turned with the arrows, a swipe, the
// arrow keys or the pad), the character's name, level, description and its upgrade or buy button,
// the two play buttons (the level map, the endless mode) and the doors to the other boxes.
//
// Doors to boxes that the game specifies (shop, sign-in, achievements, daily missions, the hot
// sale, the characters gift, the settings) are always there. Doors to the activity boxes that it
// does not (activities, lucky wheel, smash-egg, exchange centre and codes, discount and month-card
// gifts) show only while the distribution opens them and the scene has their box, so no door is
// ever dead. Shown doors close up in their column.
#include <vector>

#include "data/SceneSingletonBase.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/UIBoxBase.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class Transform;
enum class KeyCode;
}  // namespace engine
class CharacterCarousel;

class MainInterfaceControllor : public SceneSingletonBase<MainInterfaceControllor, UIBoxBase> {
public:
    /// Seconds on the main menu after which the hot sale opens, once per installation.
    static constexpr int kHotSaleSeconds = 300;

    engine::Ref<CharacterCarousel> carousel;
    /// Seconds counted towards the hot sale since the menu was made (-1: it was shown, nothing
    /// counts). The offer opens at the first frame past kHotSaleSeconds with the main menu current.
    float hotSaleSeconds = 0.0f;

    UISceneModuleType moduleType() const override { return UISceneModuleType::MainInterface; }
    /// Laid out on the screen's edges: it shrinks its own groups on narrow windows.
    bool FitsToWindow() const override { return false; }
    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override;
    void Update() override;
    bool TakeKey(engine::KeyCode key, engine::UIButton* focused) override;
    engine::UIButton* DefaultFocus() override;
    void OnDestroy() override;

    /// The carousel shows this slot (the character screen hands its slot back on closing).
    void SetModelIndex(int index);
    /// The map closed over the menu: the menu and its character come back.
    void ReturnFromMap();

    // Buttons.
    void LevelGameOnClick();
    void ClassicGameOnClick();
    void ZaohuanOnClick();
    void MaxLevelOnClick();
    void LeftOnClick();
    void RightOnClick();
    void OpenDoor(UISceneModuleType t);
    void ValtmanFamilyOnClick();

    // Badges (a count above 0 shows it).
    void SetAchievementCount(int n);
    void SetConvertCount(int n);
    void SetTurnplateCount(int n);
    void SetSmashEggCount(int n);
    void SetUpgradeCount(int n);
    void SetTaskCount(int n);
    void SetExchangeActivityCount(int n);

    /// Buttons and texts of the shown slot.
    void SetButtonData();
    /// Hides the marker on the level-mode button (the tutorial points there instead).
    void HideFingerGuide();
    /// Whether a door's button shows (see above).
    static bool DoorOpen(UISceneModuleType t);

private:
    void InitAnim();
    void RefreshDoors();
    void GuideCue();
    void BuyShownCharacter();
    void SetBadge(const char* path, int n);
    /// Shrinks the groups on windows narrower than the layout.
    void FitToWindow();
    engine::Transform* Stage() const;

    int coinEvent_ = 0, jewelEvent_ = 0, achievementEvent_ = 0, taskEvent_ = 0;
    /// Game time the menu was made at (seconds).
    double hotSaleFrom_ = 0.0;
    /// The window width the groups were last fitted to, and each group's place (its anchor's
    /// offset for a pinned group) in the full layout.
    float fitWidth_ = 0.0f;
    std::vector<engine::Vector2> groupHome_;
};

/// The main menu's layout.
void BuildMainInterface(engine::GameObject* root);
