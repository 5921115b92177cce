#pragma once
// The tutorial overlay, one box in each scene (touch tier Guide, dimming tier 4): for a step it
// lays a copy of the one button the player is to press exactly over the real button (UIGuideCopy
// keeps the copy looking and moving like it), a hand that strokes towards it, and optionally a
// speech bubble from "Data/GuideTextData". Nothing but the copy can be touched while a step is
// open, and the back key is off. Tapping the copy (or pressing a key of the race action it
// stands for, or Enter: PublicSceneObject takes the keys) closes the overlay, records the step
// where the step says so, and performs the real button's action.
//
// The screens that own the real buttons decide when a step opens; the overlay decides nothing
// about progress. A step whose button is missing, or hidden or disabled where the step does not
// reveal it, does not open (it is logged and its closing effects run, so a race paused for it
// goes on).
//
//   guide->Show(UIGuideType::MainInterfaceUpgradeGuide);
//   guide->ShowBubbleTipByID(2);
#include <array>
#include <string>

#include "data/SceneSingletonBase.h"
#include "engine/ChangeEvent.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "progress/UIGuideType.h"
#include "ui/UIBoxBase.h"
#include "ui/UIGuideCopy.h"

namespace engine {
class GameObject;
class Transform;
class UIButton;
class UILabel;
}  // namespace engine

/// Where the hand stands from the button it points at.
enum class DirectionType { LeftUp = 0, RightUp = 1, LeftDown = 2, RightDown = 3 };

class UIGuideControllor : public SceneSingletonBase<UIGuideControllor, UIBoxBase> {
public:
    /// Seconds of one stroke of the hand (there and back is twice this).
    static constexpr float kHandStroke = 0.5f;
    /// Design units between a bubble and the copy it would otherwise cover.
    static constexpr float kBubbleGap = 24.0f;
    /// Where the hand points on its copy, as shares of the copy's half width and half height
    /// towards the hand's side (the middle would hide the button's words).
    static constexpr float kHandEdgeX = 0.75f, kHandEdgeY = 0.55f;
    /// Room the hand keeps from the window's sides (design units).
    static constexpr float kHandRoom = 50.0f;

    // The hand per direction, from the centre of the copy (design units, degrees): where it
    // starts, how it is turned, and where each stroke takes it. The hand picture points to its
    // upper left; the directions mirror it as they need.
    engine::Vector3 LeftUpHandPos{-40, 35, 0}, RightUpHandPos{40, 35, 0};
    engine::Vector3 LeftDownHandPos{-50, -10, 0}, RightDownHandPos{50, -10, 0};
    engine::Vector3 LeftUpHandRotation{0, 0, 270}, RightUpHandRotation{0, 0, 90};
    engine::Vector3 LeftDownHandRotation{0, 0, 330}, RightDownHandRotation{0, 0, 30};
    engine::Vector3 LeftUpMovePos{-60, 55, 0}, RightUpMovePos{60, 55, 0};
    engine::Vector3 LeftDownMovePos{-70, -30, 0}, RightDownMovePos{70, -30, 0};

    engine::Ref<engine::GameObject> HandGO;
    engine::Ref<engine::Transform> BubbleTran;
    engine::Ref<engine::UILabel> TipText;

    /// The step on show (while isOpen), the bubble on show (0: none), and how many steps opened
    /// and how many could not open in this scene.
    UIGuideType curStep = UIGuideType::GamePlayerUIShowTextGuide;
    bool isOpen = false;
    int bubbleId = 0;
    int showCount = 0;
    int skippedCount = 0;

    UISceneModuleType moduleType() const override { return UISceneModuleType::UIGuide; }
    /// Its copies lie over the real buttons wherever those are.
    bool FitsToWindow() const override { return false; }
    void Init() override;
    /// The box itself: the back key goes off and the overlay shows (Show(step) calls it).
    void Show() override;
    /// Closes the step on show.
    void Hide() override;
    /// The back key does nothing while a step is open.
    void Back() override {}
    void LateUpdate() override;

    /// Opens the overlay at a step.
    void Show(UIGuideType step);
    /// Shows the bubble of row `id` of the guide text table (right after Show).
    void ShowBubbleTipByID(int id);
    /// Closes the overlay and finishes the step's effects (the race resumes after an in-race
    /// step, and the steps that reveal HUD buttons reveal them).
    void Hide(UIGuideType step);
    /// The copies follow the real buttons' badges by themselves; kept for the screens that call it.
    void SetUpgradeCount() {}
    /// Puts the hand by `target` (a node of the overlay) and starts its strokes.
    void ShowHandAnim(DirectionType direction, engine::Transform* target);

    // The copies' handlers.
    void LevelInfoGuideBtnOnClick();
    void MainInterfaceUpgradeGuideBtnOnClick();
    void MainInterfaceStartGameGuideBtnOnClick();
    void CharaterDetailGuideBtnOnClick();
    void GameRebornGuideBtnOnClick();
    void GameEndingScoreNextGuideBtnOnClick();
    void GameEndingScoreCloseGuideBtnOnClick();
    void LeftRoleGuideBtnOnClick();
    void GamePlayerUILeftGuideBtnOnClick();
    void GamePlayerUIRightGuideBtnOnClick();
    void GamePlayerUIUseCurPropGuideBtnOnClick();
    void GamePlayerUIUseFlyBmobGuideBtnOnClick();
    void GamePlayerUIUseSpeedupGuideBtnOnClick();
    /// The delayed release of the steering steps.
    void LeftRecov();
    void RightRecov();

    /// The copy button of a step, and its path under the box ("" for the text-only step).
    engine::UIButton* CopyButton(UIGuideType step) const;
    static std::string CopyPath(UIGuideType step);
    /// The real button a step copies, in the scene on show; null when that screen lacks it.
    static engine::Transform* RealButton(UIGuideType step);
    /// Where a finger taps the copy on show (design units).
    engine::Vector2 CopyCentre() const;

    /// The step whose copy is performing its real button's action right now (the text-only step
    /// when none is): a screen may tell a tap of the tutorial's copy from the player's own.
    static UIGuideType Pressing() { return pressing_; }

    /// The start steps of a new player: the main menu's level button and the briefing's start.
    static bool StartGameGuideEnabled();
    /// The level-4 step that shows the previous racer first.
    static bool LeftRoleGuideEnabled();
    /// Opens the previous-racer step as the main menu does: the dimming plate under the menu's
    /// racers, the racers' camera above it, the level button's own marker hidden.
    static void ShowLeftRoleGuide();
    /// Hides the main menu's marker on its level button.
    static void HideFingerGuide();

private:
    struct Step {
        engine::Ref<engine::GameObject> group;
        engine::Ref<engine::Transform> place;
        engine::Ref<engine::UIButton> copy;
        UIGuideCopy look;
    };
    Step* StepOf(UIGuideType step);
    const Step* StepOf(UIGuideType step) const;
    /// Lays the step's copy over its real button (place, size and touch area).
    void PlaceCopy(Step& s);
    /// Keeps the bubble on the screen and off the copy.
    void PlaceBubble();
    /// The step's effects when it closes, or when it could not open.
    void Finish(UIGuideType step);
    void CloseGroup(UIGuideType step);
    /// The real button's own click handlers, as a tap on it would run them.
    static void PressReal(UIGuideType step);
    /// Shows the HUD button at `path` (the steps reveal the HUD one button at a time).
    static void RevealHud(const char* path);

    /// One entry per step value (index 0 unused).
    std::array<Step, 15> steps_;
    static inline UIGuideType pressing_ = UIGuideType::GamePlayerUIShowTextGuide;
    engine::Subscription raceSteps_;
    engine::Vector3 bubbleAt_{0.0f};
    /// The bubble row's "XScale": its width share and which way its tail points.
    float bubbleXScale_ = 1.0f;
};
