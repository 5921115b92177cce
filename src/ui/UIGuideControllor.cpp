/*
 * Runs the tutorial overlay: it opens a step, holds a copy of a real button exactly over that
 * button, and turns a tap on the copy into the real action. A fixed table ties each step to its
 * overlay group, its copy, and the screen and path of the real button, while a parallel array
 * holds the nodes that Init finds. Show(step) checks the real button before it changes anything,
 * then places the copy, the hand and, on a later call, the bubble; LateUpdate repeats the placing
 * while a step is open. The handlers close the step with Hide(step), which ends in Finish for the
 * race and HUD effects, and then run the real button's handlers or call the HUD directly. Show
 * must come before ShowBubbleTipByID, because opening a step clears the bubble.
 */
#include "ui/UIGuideControllor.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <vector>

#include "audio/AudioManger.h"
#include "data/GlobalConst.h"
#include "data/GuideTextData.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "progress/PlayerData.h"
#include "progress/RaceTutorial.h"
#include "race/GameController.h"
#include "services/CollectInfoEvent.h"
#include "ui/GamePlayerUIControllor.h"
#include "ui/LoadingPage.h"
#include "ui/PlatformSetting.h"
#include "ui/PublicSceneObject.h"
#include "ui/TranslucentUIMaskManager.h"
#include "ui/UIKit.h"
#include "ui/UILayers.h"
#include "ui/UIModuleManager.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using M = UISceneModuleType;
using G = UIGuideType;

namespace {

/// A step: its group and copy in the overlay, the button it copies (the box and the path under
/// it), the hand's side, and whether the step itself reveals that button (the HUD hides its
/// buttons on the first levels and the race steps show them one by one).
struct StepInfo {
    const char* group;
    const char* copy;
    M box;
    // Looked up from the transform of the box above, so renaming a node on that screen makes the
    // lookup fail and the step is passed over.
    const char* real;
    DirectionType hand;
    bool revealedByStep;
};

// Indexed by the numeric value of UIGuideType, so the rows must stay in the enum's order. Rows 0
// and 13 are empty, and their null group is what marks a step as having nothing to copy.
constexpr StepInfo kSteps[15] = {
    {},
    {"LevelInfoGuideGO", "goLevelInfoGuideBtn", M::LevelInfo, "RightPanel/StartBtn", DirectionType::RightUp,
     false},
    {"MainInterfaceUpgradeGuideGO", "goMainInterfaceUpgradeGuideBtn", M::MainInterface, "ZaohuanBtn",
     DirectionType::LeftUp, false},
    {"MainInterfaceStartGameGuideGO", "goMainInterfaceStartGameGuideBtn", M::MainInterface,
     "Buttons/LevelGameButton", DirectionType::RightUp, false},
    {"CharaterDetailGuideGO", "goCharaterDetailGuideBtn", M::CharacterDetail, "RightPanel/ZaohuanBtn",
     DirectionType::RightDown, false},
    {"GameRebornGuideGO", "goGameRebornGuideBtn", M::GameReborn, "Panel/RebornBtn", DirectionType::RightDown,
     false},
    {"GameEndingScoreNextGuideGO", "goGameEndingScoreNextGuideBtn", M::GameEndingScore,
     "LevelPanel/Right/Buttons/NextBtn", DirectionType::RightUp, false},
    {"GameEndingScoreCloseGuideGO", "goGameEndingScoreCloseGuideBtn", M::GameEndingScore,
     "LevelPanel/Right/CloseBtn", DirectionType::LeftDown, false},
    {"GamePlayerUILeftGuideGO", "goGamePlayerUILeftGuideBtn", M::GamePlayerUI, "BottomLeft/LeftBtn",
     DirectionType::RightDown, true},
    {"GamePlayerUIRightGuideGO", "goGamePlayerUIRightGuideBtn", M::GamePlayerUI, "BottomLeft/RightBtn",
     DirectionType::LeftDown, true},
    {"UseCurPropGO", "goUseCurPropBtn", M::GamePlayerUI, "BottomRight/UsePropBtn", DirectionType::LeftDown,
     true},
    {"UseFlyBmobGO", "goUseFlyBmobBtn", M::GamePlayerUI, "BottomRight/FlyBombBtn", DirectionType::RightUp,
     true},
    {"UseSpeedupGO", "goUseSpeedupBtn", M::GamePlayerUI, "BottomRight/SpeedUpBtn", DirectionType::RightUp,
     true},
    {},  // the text-only step: nothing to copy
    {"LeftRoleGuideGO", "goLeftRoleGuideBtn", M::MainInterface, "LeftBtn", DirectionType::RightDown, false},
};

// HUD buttons the race steps reveal.
constexpr const char* kHudPause = "TopRight/PauseBtn";
constexpr const char* kHudGift = "TopRight/GiftBtn";
// No step of its own points at this button; it appears together with the speed-up button in
// Finish.
constexpr const char* kHudShield = "BottomRight/ShieldBtn";

// Values outside 1 to 14 fall back to the empty row 13, so 0 or 20 gives a null group instead of a
// read past the table. Callers test HasCopy before they use the strings.
const StepInfo& Info(G step) {
    const int i = static_cast<int>(step);
    return kSteps[i >= 1 && i <= 14 ? i : 13];
}

bool HasCopy(G step) {
    return Info(step).group != nullptr;
}

/// A button a finger could press now: shown, touchable, enabled.
bool Pressable(Transform* t) {
    // A button under a hidden parent counts as hidden too, even if its own active flag is set.
    if (!t || !t->gameObject()->activeInHierarchy()) return false;
    auto* area = t->gameObject()->GetComponent<engine::UITouchArea>();
    auto* button = t->gameObject()->GetComponent<engine::UIButton>();
    return area && area->enabled() && button && button->isEnabled();
}

// Used by the two steering handlers, which call the HUD themselves and do not go through
// PressReal.
void PlayClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
}

/// The bubble's plate (design units; the layout's).
constexpr Vector2 kBubbleSize{480, 132};

}  // namespace

// ---- set-up ----

void UIGuideControllor::Init() {
    transform()->SetLocalPosition(GlobalConst::ShowPos);
    for (int i = 1; i <= 14; ++i) {
        const G step = static_cast<G>(i);
        if (!HasCopy(step)) continue;
        Step& s = steps_[i];
        Transform* group = transform()->Find(Info(step).group);
        // A group or copy that the layout lacks leaves the entry's copy null. StepOf then returns
        // null for it, and Show passes the step over.
        if (!group) continue;
        s.group = group->gameObject();
        s.place = group->Find("Place");
        if (s.place) s.copy = uikit::FindButton(s.place.get(), Info(step).copy);
        s.group->SetActive(false);
    }
    if (Transform* hand = transform()->Find("HandGO")) HandGO = hand->gameObject();
    BubbleTran = transform()->Find("BubbleTran");
    if (BubbleTran) TipText = uikit::FindLabel(BubbleTran.get(), "TipText");
    if (HandGO) HandGO->SetActive(false);
    if (BubbleTran) BubbleTran->gameObject()->SetActive(false);
    UIBoxBase::Init();
    // In a race, the tutorial's steps come from the race's markers and the item reminder.
    if (RaceTutorial* race = RaceTutorial::Instance.get()) {
        // Show has to run before the bubble call, since it hides the last bubble and resets
        // bubbleId. The subscription is made only if the race tutorial already exists when this
        // box is initialised.
        raceSteps_ = race->StepEvent.Subscribe([this](const RaceTutorial::Step& s) {
            Show(s.step);
            ShowBubbleTipByID(s.bubble);
        });
    }
}

// Null means there is no copy to work with: the value is out of range, it is the text-only step,
// or Init did not find the button. A non-null result therefore guarantees a group, a place and a
// copy that were found.
UIGuideControllor::Step* UIGuideControllor::StepOf(G step) {
    const int i = static_cast<int>(step);
    return i >= 1 && i <= 14 && steps_[i].copy ? &steps_[i] : nullptr;
}

const UIGuideControllor::Step* UIGuideControllor::StepOf(G step) const {
    const int i = static_cast<int>(step);
    return i >= 1 && i <= 14 && steps_[i].copy ? &steps_[i] : nullptr;
}

engine::UIButton* UIGuideControllor::CopyButton(G step) const {
    const Step* s = StepOf(step);
    return s ? s->copy.get() : nullptr;
}

// Row 1 of the table, for example, gives "LevelInfoGuideGO/Place/goLevelInfoGuideBtn". Init looks
// for the copy under the same "Place" node, so the two must change together.
std::string UIGuideControllor::CopyPath(G step) {
    if (!HasCopy(step)) return {};
    return std::string(Info(step).group) + "/Place/" + Info(step).copy;
}

// Searched afresh on each call and not cached. The result is null without a module manager,
// without the box, or when the path is not found in it.
Transform* UIGuideControllor::RealButton(G step) {
    if (!HasCopy(step)) return nullptr;
    UIModuleManager* m = UIModuleManager::Current();
    UIBoxBase* box = m ? m->GetBox(Info(step).box) : nullptr;
    return box ? box->transform()->Find(Info(step).real) : nullptr;
}

bool UIGuideControllor::StartGameGuideEnabled() {
    const PlayerData& record = PlayerData::Instance();
    return record.GetNewPlayerState() && record.GetCurrentChallengeLevel() == 1;
}

// Becomes false once the level-4 briefing step has been tapped, because LevelInfoGuideBtnOnClick
// clears this flag.
bool UIGuideControllor::LeftRoleGuideEnabled() {
    const PlayerData& record = PlayerData::Instance();
    return record.GetUIGuideState(G::LeftRoleGuide) && record.GetCurrentChallengeLevel() == 4;
}

void UIGuideControllor::HideFingerGuide() {
    UIModuleManager* m = UIModuleManager::Current();
    UIBoxBase* menu = m ? m->GetBox(M::MainInterface) : nullptr;
    if (Transform* f = menu ? menu->transform()->Find("Buttons/LevelGameButton/FingerGuide") : nullptr)
        f->gameObject()->SetActive(false);
}

void UIGuideControllor::ShowLeftRoleGuide() {
    UIGuideControllor* guide = Instance.get();
    if (!guide) return;
    guide->Show(G::LeftRoleGuide);
    if (TranslucentUIMaskManager::Instance)
        TranslucentUIMaskManager::Instance->SetLayer(UILayers::kFirstDialog);
    HideFingerGuide();
}

// ---- opening and closing ----

void UIGuideControllor::Show() {
    // Hide(step) turns the key back on. A step that replaces an open one does not come through
    // here again, so the key stays off across the change.
    PublicSceneObject::Instance()->SetIsReceiveAndroidBackKeyEvent(false);
    UIBoxBase::Show();
}

void UIGuideControllor::Show(G step) {
    // Resolved before any state changes, so a step that is passed over leaves the step on show and
    // its bubble as they were.
    Transform* real = RealButton(step);
    // The text-only step needs no button. A step that reveals its button accepts a hidden one, as
    // long as the node exists; the others need one that could be pressed now.
    if (step != G::GamePlayerUIShowTextGuide &&
        (!StepOf(step) || !real || !(Info(step).revealedByStep || Pressable(real)))) {
        engine::Log::Warningf("tutorial step {}: its button is not there to press, the step is passed over",
                              UIGuideTypeName(step));
        ++skippedCount;
        Finish(step);
        return;
    }
    if (isOpen) {
        // A step over a step: the earlier one gives way, the module stays current.
        CloseGroup(curStep);
    } else if (UIModuleManager* m = UIModuleManager::Current()) {
        m->ShowModule(M::UIGuide);
    } else {
        Show();
    }
    isOpen = true;
    curStep = step;
    ++showCount;
    // Each step starts without a bubble, so a caller that wants one asks for it after this call.
    bubbleId = 0;
    if (BubbleTran) BubbleTran->gameObject()->SetActive(false);
    const PlayerData& record = PlayerData::Instance();
    const std::string name(UIGuideTypeName(step));
    CollectInfoEvent::SendEvent(
        CollectInfoEvent::EventType::Guide,
        {"UIGuide", name + " max_level" + std::to_string(record.GetCurrentChallengeLevel())});
    // Null only for the text-only step here, because the check at the top has already turned away
    // other steps without a copy.
    Step* s = StepOf(step);
    if (!s) {
        // The text-only step: no hand, at most a bubble.
        if (HandGO) HandGO->SetActive(false);
        return;
    }
    s->group->SetActive(true);
    // The look is built only when the real button differs from the one it was last built for;
    // reopening a step on the same button reuses it.
    if (s->look.real() != real) {
        s->look.Build(real, s->copy->transform(), UILayers::kGuide);
        // A press tints the copy's own picture, as it would the real button's.
        if (Transform* look = s->look.look())
            s->copy->tweenTarget = look->gameObject()->GetComponent<engine::UISprite>();
    }
    // Must precede the hand: this sets the size of the copy's touch area, which ShowHandAnim reads
    // to find the edge the fingertip points at. ShowHandAnim also relies on curStep being set by
    // now.
    PlaceCopy(*s);
    ShowHandAnim(Info(step).hand, s->place.get());
}

void UIGuideControllor::Hide() {
    // With nothing open, curStep still names the last step, so without this test its closing
    // effects would run again.
    if (isOpen) Hide(curStep);
}

void UIGuideControllor::Hide(G step) {
    if (isOpen) {
        // Cleared first, so a Hide() call made from within the lines below finds nothing open and
        // does not finish the step a second time.
        isOpen = false;
        // The group closed is that of the step on show, whatever step was passed in; the argument
        // only selects the effects in Finish.
        CloseGroup(curStep);
        if (BubbleTran) BubbleTran->gameObject()->SetActive(false);
        bubbleId = 0;
        gameObject()->SetActive(false);
        HideModule();
        PublicSceneObject::Instance()->SetIsReceiveAndroidBackKeyEvent(true);
    }
    Finish(step);
}

void UIGuideControllor::CloseGroup(G step) {
    // The stroke loops without end, so it has to be stopped by its tag or it would go on moving
    // the hidden hand.
    engine::Tweens::KillByTag("HandQuence");
    if (HandGO) HandGO->SetActive(false);
    if (Step* s = StepOf(step)) s->group->SetActive(false);
}

void UIGuideControllor::Finish(G step) {
    // Null outside a race, where there is nothing to resume.
    GameController* race = GameController::Instance.get();
    switch (step) {
        case G::GamePlayerUILeftGuide:
        case G::GamePlayerUIRightGuide:
        case G::GamePlayerUIUseCurPropGuide:
        case G::GamePlayerUIShowTextGuide:
            if (race) race->ResumeGame();
            break;
        // This step and the speed-up step reveal their buttons here and not in their handlers, so
        // the buttons also appear when Show passes the step over.
        case G::GamePlayerUIUseFlyBmobGuide:
            if (race) race->ResumeGame();
            RevealHud(Info(step).real);
            break;
        case G::GamePlayerUIUseSpeedupGuide:
            if (race) race->ResumeGame();
            RevealHud(Info(step).real);
            RevealHud(kHudShield);
            break;
        default:
            break;
    }
}

// ---- the copy, the hand and the bubble ----

void UIGuideControllor::PlaceCopy(Step& s) {
    Transform* real = s.look.real();
    if (!real || !s.place) return;
    Transform* place = s.place.get();
    // Position and rotation are taken over in world space, so the two buttons may sit under quite
    // different parents.
    place->SetPositionAndRotation(real->position(), real->rotation());
    const Vector3 want = real->lossyScale();
    const Vector3 parent = place->parent() ? place->parent()->lossyScale() : Vector3(1.0f);
    auto ratio = [](float a, float b) { return std::abs(b) > 1e-6f ? a / b : a; };
    // The wanted world scale divided by the parent's gives the local scale: a real button at 1.5
    // under a parent at 0.75 needs 2. A parent scale near zero is not divided by, which keeps
    // infinities out.
    place->SetLocalScale({ratio(want.x, parent.x), ratio(want.y, parent.y), ratio(want.z, parent.z)});
    // The copy's touch area is the real one's.
    auto* area = s.copy->gameObject()->GetComponent<engine::UITouchArea>();
    if (area) {
        if (auto* realArea = real->gameObject()->GetComponent<engine::UITouchArea>()) {
            engine::Vector2 mn, mx;
            realArea->LocalRect(mn, mx);
            // The centre is copied along with the size because the real area may be off its node's
            // origin: corners (-60, -20) and (100, 40) give a size of 160 by 60 and a centre of
            // (20, 10).
            area->size = mx - mn;
            area->center = (mn + mx) * 0.5f;
        } else if (auto* w = real->gameObject()->GetComponent<engine::UIWidget>()) {
            area->size = w->size;
        }
    }
    s.look.Sync();
}

void UIGuideControllor::ShowHandAnim(DirectionType direction, Transform* target) {
    if (!HandGO || !target) return;
    // The copy's size: the fingertip points near its edge on the hand's side, so that the hand
    // leaves the button's words and price in sight (the offsets count from that edge point).
    Vector2 half(0.0f);
    // For a target other than the current copy's place, half stays zero and the offsets count from
    // the target's centre.
    if (const Step* s = StepOf(curStep); s && s->copy && s->place.get() == target) {
        if (auto* area = s->copy->gameObject()->GetComponent<engine::UITouchArea>()) half = area->size * 0.5f;
    }
    struct Pose {
        Vector3 offset, rotation, move;
        float mirror;
    };
    auto pose = [&](DirectionType d) {
        Pose p{};
        switch (d) {
            case DirectionType::LeftUp:
                p = {LeftUpHandPos, LeftUpHandRotation, LeftUpMovePos, -1.0f};
                break;
            case DirectionType::RightUp:
                p = {RightUpHandPos, RightUpHandRotation, RightUpMovePos, 1.0f};
                break;
            case DirectionType::LeftDown:
                p = {LeftDownHandPos, LeftDownHandRotation, LeftDownMovePos, -1.0f};
                break;
            case DirectionType::RightDown:
                p = {RightDownHandPos, RightDownHandRotation, RightDownMovePos, 1.0f};
                break;
        }
        const bool right = d == DirectionType::RightUp || d == DirectionType::RightDown;
        const bool up = d == DirectionType::LeftUp || d == DirectionType::RightUp;
        // Moves both ends of the stroke from the centre to the edge point. For RightUp on a 200 by
        // 100 copy the edge is (75, 27.5), so the hand starts at (115, 62.5) and strokes out to
        // (135, 82.5).
        const Vector3 edge((right ? 1.0f : -1.0f) * half.x * kHandEdgeX,
                           (up ? 1.0f : -1.0f) * half.y * kHandEdgeY, 0.0f);
        p.offset += edge;
        p.move += edge;
        return p;
    };
    Pose p = pose(direction);
    // A button at the window's side gets the hand from its other side, so the hand stays in view.
    const float room = engine::Screen::designWidth() * 0.5f - kHandRoom;
    // Tested at the outer end of the stroke, which lies farther out sideways than the start. With
    // a design width of 1280 the limit is 590: a button at x 560 with an outer end of 135 reaches
    // 695, so the hand changes sides and reaches 425 instead.
    if (std::abs(target->TransformPoint(p.move).x) > room) {
        // Indexed by the DirectionType value, so its order must follow the enum. Left and right
        // swap while up and down stay.
        const DirectionType mirrored[4] = {DirectionType::RightUp, DirectionType::LeftUp,
                                           DirectionType::RightDown, DirectionType::LeftDown};
        p = pose(mirrored[static_cast<int>(direction)]);
    }
    Transform* hand = HandGO->transform();
    // The hand strokes in the target's space, so it follows the copy wherever the copy goes.
    hand->SetParent(target, false);
    HandGO->SetActive(true);
    hand->SetLocalPosition(p.offset);
    hand->SetEulerAngles(p.rotation);
    hand->SetLocalScale({p.mirror, 1.0f, 1.0f});
    // Ends the previous stroke before a new one starts; otherwise two endless tweens would pull
    // the same hand between different points.
    engine::Tweens::KillByTag("HandQuence");
    // Out to the move offset and back, for as long as the step is open.
    engine::Tweens::LocalMove(hand, p.move, kHandStroke)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTag("HandQuence")
        .SetIgnorePauseAll(true);
}

void UIGuideControllor::ShowBubbleTipByID(int id) {
    // A step that could not open has no bubble either.
    if (!isOpen || !BubbleTran || !TipText) return;
    std::string text;
    std::optional<Vector3> at;
    float xScale = 1.0f;
    // The text is read first, so an exception from the position or the scale still leaves words to
    // show, with the defaults above for what was not read.
    try {
        const GuideTextData& table = GuideTextData::Instance();
        text = table.GetText(id);
        at = table.GetPosition(id);
        xScale = table.GetXScale(id);
    } catch (const std::exception& e) {
        engine::Log::Errorf("tutorial bubble {}: {}", id, e.what());
    }
    if (text.empty()) {
        // A bubble without words would only cover the screen.
        engine::Log::Errorf("tutorial bubble {} has no text: no bubble", id);
        return;
    }
    if (!at) engine::Log::Errorf("tutorial bubble {}: its position is not four numbers joined by \"*\"", id);
    // A width near zero would flatten the bubble and make the division in PlaceBubble blow up.
    // Negative values pass, as they mirror the bubble.
    if (std::abs(xScale) < 0.1f) xScale = 1.0f;
    bubbleId = id;
    // Kept as the wanted position, apart from the one shown, because PlaceBubble works from it
    // again on each LateUpdate.
    bubbleAt_ = at.value_or(Vector3(0.0f, 200.0f, 0.0f));
    // Has to come before PlaceBubble, which returns at once for an inactive bubble.
    BubbleTran->gameObject()->SetActive(true);
    TipText->SetText(text);
    bubbleXScale_ = xScale;
    // The label sits under the bubble and gets the same factor, so at -1 the two mirrorings cancel
    // (-1 times -1 is 1) and the words read forwards.
    TipText->transform()->SetLocalScale({xScale, 1.0f, 1.0f});
    PlaceBubble();
}

void UIGuideControllor::PlaceBubble() {
    if (!BubbleTran || !BubbleTran->gameObject()->activeSelf()) return;
    // A window narrower than the bubble (a phone held upright) shrinks it to fit.
    const float fit =
        std::min(1.0f, (engine::Screen::designWidth() - 16.0f) / (kBubbleSize.x * std::abs(bubbleXScale_)));
    // At a design width of 400 and an XScale of 1, fit is (400 - 16) / 480 = 0.8, which leaves
    // half extents of 192 by 52.8.
    BubbleTran->SetLocalScale({bubbleXScale_ * fit, fit, 1.0f});
    // Starts from the row's position each time, so shifts from earlier frames do not add up and
    // the bubble returns once the copy is out of its way.
    Vector3 at = bubbleAt_;
    const Vector2 half = kBubbleSize * 0.5f * Vector2(std::abs(bubbleXScale_) * fit, fit);
    // The copy's rectangle in the overlay's space.
    if (const Step* s = StepOf(curStep); s && s->copy) {
        auto* area = s->copy->gameObject()->GetComponent<engine::UITouchArea>();
        if (area) {
            Vector2 mn, mx;
            area->LocalRect(mn, mx);
            const Vector3 a =
                transform()->InverseTransformPoint(s->copy->transform()->TransformPoint({mn, 0}));
            const Vector3 b =
                transform()->InverseTransformPoint(s->copy->transform()->TransformPoint({mx, 0}));
            // Sorted again because a mirrored copy swaps which transformed corner is the smaller.
            const Vector2 lo(std::min(a.x, b.x), std::min(a.y, b.y)),
                hi(std::max(a.x, b.x), std::max(a.y, b.y));
            const bool overlaps = at.x - half.x < hi.x + kBubbleGap && at.x + half.x > lo.x - kBubbleGap &&
                                  at.y - half.y < hi.y + kBubbleGap && at.y + half.y > lo.y - kBubbleGap;
            if (overlaps) {
                // Beside the copy (the side nearer to where the bubble stood) when the window has
                // room there, so it keeps its height; else above the copy, else below it.
                const float sideRoom = engine::Screen::designWidth() * 0.5f - 8.0f;
                // With a design width of 1280, half.x 240 and a copy from x 100 to 300, left is
                // 100 - 24 - 240 = -164 and right is 564. The right one would end at 804, past the
                // limit of 632, so the bubble goes left.
                const float left = lo.x - kBubbleGap - half.x, right = hi.x + kBubbleGap + half.x;
                const bool leftFits = left - half.x >= -sideRoom, rightFits = right + half.x <= sideRoom;
                const bool preferLeft = std::abs(left - at.x) <= std::abs(right - at.x);
                if (leftFits && (preferLeft || !rightFits)) {
                    at.x = left;
                } else if (rightFits) {
                    at.x = right;
                } else {
                    const float above = hi.y + kBubbleGap + half.y;
                    at.y = above + half.y <= engine::Screen::kDesignHeight * 0.5f
                               ? above
                               : lo.y - kBubbleGap - half.y;
                }
            }
        }
    }
    const float w = engine::Screen::designWidth() * 0.5f, h = engine::Screen::kDesignHeight * 0.5f;
    // The shrink above holds half.x to at most w - 8, so the lower bound does not pass the upper
    // one, which std::clamp requires.
    at.x = std::clamp(at.x, -w + half.x + 8.0f, w - half.x - 8.0f);
    at.y = std::clamp(at.y, -h + half.y + 8.0f, h - half.y - 8.0f);
    BubbleTran->SetLocalPosition(at);
}

void UIGuideControllor::LateUpdate() {
    if (!isOpen) return;
    // The copy comes first because PlaceBubble measures the bubble against the copy's rectangle.
    // Both are repeated so that they follow a real button that moves or a window that changes
    // size.
    if (Step* s = StepOf(curStep)) PlaceCopy(*s);
    PlaceBubble();
}

Vector2 UIGuideControllor::CopyCentre() const {
    const Step* s = StepOf(curStep);
    // With no step open, or on the text-only step, the answer is the origin, which a caller cannot
    // tell from a copy centred there.
    if (!isOpen || !s) return Vector2(0.0f);
    Vector2 mn(0.0f), mx(0.0f);
    if (auto* area = s->copy->gameObject()->GetComponent<engine::UITouchArea>()) area->LocalRect(mn, mx);
    return Vector2(s->copy->transform()->TransformPoint({(mn + mx) * 0.5f, 0.0f}));
}

// ---- the copies' handlers ----

void UIGuideControllor::PressReal(G step) {
    // Looked up now and not taken from the copy's look, so the handlers that run belong to the
    // button as it stands after the overlay has closed.
    Transform* real = RealButton(step);
    auto* button = real ? real->gameObject()->GetComponent<engine::UIButton>() : nullptr;
    if (!button || !button->isEnabled()) return;
    // A handler may change the list (a box that rebuilds itself); run the handlers as they were.
    const auto handlers = button->onClick;
    // Saved and restored, not simply reset, so that a press made from inside a handler leaves
    // Pressing() correct for the outer one.
    const G before = pressing_;
    pressing_ = step;
    for (const auto& fn : handlers)
        if (fn) fn();
    pressing_ = before;
}

void UIGuideControllor::RevealHud(const char* path) {
    UIModuleManager* m = UIModuleManager::Current();
    UIBoxBase* hud = m ? m->GetBox(M::GamePlayerUI) : nullptr;
    // Does nothing when the HUD or the node is absent.
    if (Transform* t = hud ? hud->transform()->Find(path) : nullptr) t->gameObject()->SetActive(true);
}

void UIGuideControllor::LevelInfoGuideBtnOnClick() {
    // The overlay closes before the real action runs, here and in the other handlers that use
    // PressReal. A handler may open a step of its own, and a Hide afterwards would close that one.
    Hide(G::LevelInfoGuide);
    PlayerData& record = PlayerData::Instance();
    // The flags are cleared before the press, so the start button's handlers already see the
    // finished state. On other levels they stay set and the step can come again.
    if (record.GetCurrentChallengeLevel() == 4) {
        record.SetUIGuideToFalse(G::LevelInfoGuide);
        record.SetUIGuideToFalse(G::LeftRoleGuide);
        record.SetIsUIGuideEndToTrue();
    }
    PressReal(G::LevelInfoGuide);
}

void UIGuideControllor::MainInterfaceUpgradeGuideBtnOnClick() {
    Hide(G::MainInterfaceUpgradeGuide);
    PressReal(G::MainInterfaceUpgradeGuide);
}

void UIGuideControllor::MainInterfaceStartGameGuideBtnOnClick() {
    Hide(G::MainInterfaceStartGameGuide);
    PressReal(G::MainInterfaceStartGameGuide);
    if (LeftRoleGuideEnabled()) {
        // The briefing of the open level comes at once, without the level map's pause.
        const int level = PlayerData::Instance().GetCurrentChallengeLevel();
        // The briefing is given its level before it is shown; the callback may be unset, and then
        // the box opens without this call.
        if (LoadingPage::menuEntry.levelInfoInitData) LoadingPage::menuEntry.levelInfoInitData(level);
        ShowModule(M::LevelInfo);
    }
}

void UIGuideControllor::CharaterDetailGuideBtnOnClick() {
    Hide(G::CharaterDetailGuide);
    PlayerData::Instance().SetUIGuideToFalse(G::CharaterDetailGuide);
    PressReal(G::CharaterDetailGuide);
}

void UIGuideControllor::GameRebornGuideBtnOnClick() {
    Hide(G::GameRebornGuide);
    PlayerData::Instance().SetUIGuideToFalse(G::GameRebornGuide);
    PressReal(G::GameRebornGuide);
}

void UIGuideControllor::GameEndingScoreNextGuideBtnOnClick() {
    Hide(G::GameEndingScoreNextGuide);
    PlayerData::Instance().SetUIGuideToFalse(G::GameEndingScoreNextGuide);
    PressReal(G::GameEndingScoreNextGuide);
}

void UIGuideControllor::GameEndingScoreCloseGuideBtnOnClick() {
    Hide(G::GameEndingScoreCloseGuide);
    // On other levels the flag stays set, so the record still allows this step later.
    if (PlayerData::Instance().GetCurrentChallengeLevel() == 4)
        PlayerData::Instance().SetUIGuideToFalse(G::GameEndingScoreCloseGuide);
    PressReal(G::GameEndingScoreCloseGuide);
}

void UIGuideControllor::LeftRoleGuideBtnOnClick() {
    Hide(G::LeftRoleGuide);
    PressReal(G::LeftRoleGuide);
    // Opened after the press, leading on from the racer to the level button; the bubble follows
    // Show because Show clears it.
    Show(G::MainInterfaceStartGameGuide);
    ShowBubbleTipByID(3);
    if (TranslucentUIMaskManager::Instance)
        TranslucentUIMaskManager::Instance->SetLayer(UILayers::kFirstDialog);
}

void UIGuideControllor::GamePlayerUILeftGuideBtnOnClick() {
    PlayClick();
    // Hide resumes the race before the steering starts, so the timed hold below acts on a running
    // race.
    Hide(G::GamePlayerUILeftGuide);
    GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance.get();
    if (!hud) return;
    hud->LeftDown();
    RevealHud(Info(G::GamePlayerUILeftGuide).real);
    // A tap has no release of its own, so the steering is let go after a fixed hold. The callback
    // checks its reference to the overlay before it uses it.
    engine::Tweens::Delay(RaceTutorial::kLeftHold)
        .SetIgnorePauseAll(true)
        .SetTarget(hud)
        .OnComplete([ref = engine::Ref<UIGuideControllor>(this)] {
            if (ref) ref->LeftRecov();
        });
}

void UIGuideControllor::GamePlayerUIRightGuideBtnOnClick() {
    PlayClick();
    Hide(G::GamePlayerUIRightGuide);
    GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance.get();
    if (!hud) return;
    hud->RightDown();
    RevealHud(Info(G::GamePlayerUIRightGuide).real);
    engine::Tweens::Delay(RaceTutorial::kRightHold)
        .SetIgnorePauseAll(true)
        .SetTarget(hud)
        .OnComplete([ref = engine::Ref<UIGuideControllor>(this)] {
            if (ref) ref->RightRecov();
        });
}

void UIGuideControllor::LeftRecov() {
    // The HUD is fetched again, since the one that was steered may be gone when the delay ends.
    if (GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance.get()) hud->LeftUp();
}

void UIGuideControllor::RightRecov() {
    if (GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance.get()) hud->RightUp();
}

void UIGuideControllor::GamePlayerUIUseCurPropGuideBtnOnClick() {
    // The item is used before Hide lets the race go on, the reverse of the steering steps.
    if (GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance.get()) hud->UsePropOnClick();
    Hide(G::GamePlayerUIUseCurPropGuide);
    RevealHud(kHudPause);
    const bool broadcast = PlatformSetting::Instance &&
                           PlatformSetting::Instance->payVersionType == PayVersionItemType::GuangDian;
    // The gift button stays hidden in the GuangDian pay version; without a PlatformSetting
    // instance it is shown.
    if (!broadcast) RevealHud(kHudGift);
    RevealHud(Info(G::GamePlayerUIUseCurPropGuide).real);
}

void UIGuideControllor::GamePlayerUIUseFlyBmobGuideBtnOnClick() {
    if (GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance.get()) hud->UseFlyBmobProp();
    // No reveal is needed here, as Finish shows the button when Hide reaches it.
    Hide(G::GamePlayerUIUseFlyBmobGuide);
}

void UIGuideControllor::GamePlayerUIUseSpeedupGuideBtnOnClick() {
    if (GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance.get()) hud->UseSpeedUpProp();
    // Finish reveals the speed-up button and the shield button from this call.
    Hide(G::GamePlayerUIUseSpeedupGuide);
}
