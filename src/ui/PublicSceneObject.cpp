/*
 * Turns keyboard, gamepad and back-key input into race actions or menu navigation, and keeps the
 * focus frame that shows which button the keys act on. On a frame, Update serves the back key
 * first, then an open tutorial step, and then either RaceKeys or MenuKeys, depending on
 * IsPlayingGame. Buttons are registered under a layer mask in layerBtnDic; FocusCandidates filters
 * them by the current event mask, and the menu keys move the focus among the result. The object
 * outlives scene loads, so ChangeScene has to drop the registered buttons and the focus.
 */
#include "ui/PublicSceneObject.h"

#include <algorithm>
#include <cmath>

#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"
#include "platform/DeviceInfo.h"
#include "progress/PlayerData.h"
#include "race/GameData.h"
#include "ui/EventLayerController.h"
#include "ui/GamePlayerUIControllor.h"
#include "ui/QualitySetting.h"
#include "ui/UIGuideControllor.h"
#include "ui/UILayers.h"
#include "ui/UIModuleManager.h"

using engine::Input;
using engine::KeyCode;

namespace {

constexpr int kFrameRate = 30;
constexpr float kStickThreshold = 0.4f;

const char* LayerName(int layer) {
    switch (layer) {
        case 5:
            return "UI";
        case 11:
            return "FirstDialog";
        case 12:
            return "SecondDialog";
        case 13:
            return "ThirdDialog";
        case 14:
            return "FourthDialog";
        case 17:
            return "Guide";
        default:
            return "Default";
    }
}

/// The race's actions and their keys (a pad's buttons act as these keys).
struct RaceKey {
    KeyOrder action;
    // Up to four keys; unused slots are zero-initialised, which the lookup below expects to read
    // as KeyCode::None and skips.
    KeyCode keys[4];
};
constexpr RaceKey kRaceKeys[] = {
    {KeyOrder::Up, {KeyCode::UpArrow, KeyCode::W, KeyCode::Space, KeyCode::Return}},
    {KeyOrder::LeftDown, {KeyCode::LeftArrow, KeyCode::A}},
    {KeyOrder::RightDown, {KeyCode::RightArrow, KeyCode::D}},
    {KeyOrder::Jump, {KeyCode::Q, KeyCode::Alpha1}},
    {KeyOrder::Attack, {KeyCode::E, KeyCode::Alpha2}},
    {KeyOrder::Shield, {KeyCode::R, KeyCode::Alpha3, KeyCode::Tab}},
    {KeyOrder::Pause, {KeyCode::P}},
};

/// One of the action's keys went down this frame (`held`: is down now).
bool RaceKey(KeyOrder action, bool held = false) {
    for (const auto& r : kRaceKeys) {
        if (r.action != action) continue;
        for (KeyCode k : r.keys)
            if (k != KeyCode::None && (held ? Input::GetKey(k) : Input::GetKeyDown(k))) return true;
    }
    return false;
}

/// The race action a tutorial step's copy stands for (Down: none).
KeyOrder StepAction(UIGuideType step) {
    switch (step) {
        case UIGuideType::GamePlayerUILeftGuide:
            return KeyOrder::LeftDown;
        case UIGuideType::GamePlayerUIRightGuide:
            return KeyOrder::RightDown;
        case UIGuideType::GamePlayerUIUseCurPropGuide:
            return KeyOrder::Up;
        case UIGuideType::GamePlayerUIUseFlyBmobGuide:
            return KeyOrder::Attack;
        case UIGuideType::GamePlayerUIUseSpeedupGuide:
            return KeyOrder::Jump;
        default:
            return KeyOrder::Down;
    }
}

}  // namespace

void PublicSceneObject::Init() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    platform::KeepScreenAwake(true);
    QualitySetting::Init();
    engine::Engine::SetTargetFrameRate(kFrameRate);
    // The camera of what lies above every scene's boxes (the video promo, notices, diagnostics).
    engine::Camera* overlay =
        engine::UISystem::CreateCamera("OverlayCamera", 10, 1 << UILayers::kOverlay, 1 << UILayers::kOverlay);
    overlay->transform()->SetParent(transform(), true);
}

int PublicSceneObject::AddAndroidBackKeyEvent(AndroidBackKeyEventHandler handler) {
    return AndroidBackKeyEvent.Add([h = std::move(handler)](const std::monostate&) { h(); });
}

void PublicSceneObject::RemoveAndroidBackKeyEvent(int id) {
    AndroidBackKeyEvent.Remove(id);
}

void PublicSceneObject::ClearAndroidBackKeyEvent() {
    AndroidBackKeyEvent.Clear();
}

void PublicSceneObject::RegisterBoxAllButton(const std::vector<engine::Ref<engine::UIButton>>& buttons,
                                             int layerMask) {
    // The key is the whole mask, not one bit: buttons stored under bits 11 and 12 together are not
    // found by a lookup for bit 11 alone. Repeated calls append without checking for duplicates,
    // which FocusCandidates drops later.
    auto& list = layerBtnDic[layerMask];
    list.insert(list.end(), buttons.begin(), buttons.end());
}

void PublicSceneObject::ChangeLayerEvent(int layerMask) {
    // Cancels the wait for the previous tier, so of several quick changes only the last one
    // refreshes the buttons. A mask of 0, or one that was never registered, starts nothing.
    StopCoroutine("ShowFocusPoint");
    if (layerMask != 0 && layerBtnDic.count(layerMask))
        StartCoroutine(ShowFocusPoint(layerMask), "ShowFocusPoint");
}

engine::Routine PublicSceneObject::ShowFocusPoint(int layerMask) {
    co_await engine::Wait(0.1f);
    curSelectBtnList.clear();
    for (const auto& b : layerBtnDic[layerMask]) {
        if (b && b->gameObject()->activeInHierarchy()) curSelectBtnList.push_back(b);
    }
    // A player on the keys keeps a focus on the new tier.
    if (focusPoint.focusPointTrans && focusPoint.focusPointTrans->gameObject()->activeSelf()) {
        engine::UIButton* now = FocusedButton();
        // The old focus survives if it is still reachable in the new tier; otherwise the focus
        // moves to the start button. With no frame showing, none is brought up here.
        const auto candidates = FocusCandidates();
        if (!now || std::find(candidates.begin(), candidates.end(), now) == candidates.end())
            SetFocus(StartFocus());
    }
    if (curSelectBtnList.empty()) {
        // Finds the lowest set bit for the message: a mask of bits 12 and 13 gives 12,
        // "SecondDialog". The bound of 31 ends the search if no lower bit is set.
        int layer = 0;
        while (layer < 31 && !(layerMask & (1 << layer)))
            ++layer;
        engine::Log::Errorf("{} Layer hasn't any button, please check again!", LayerName(layer));
    }
}

void PublicSceneObject::ChangeScene() {
    // Stopped before the clear: a pending ShowFocusPoint would otherwise look up its mask in the
    // emptied map, adding a blank entry and logging an error.
    StopCoroutine("ShowFocusPoint");
    SetFocus(nullptr);
    layerBtnDic.clear();
    curSelectBtnList.clear();
}

bool PublicSceneObject::IsPlayingGame() const {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // A paused or won race counts as not playing, so Update hands the keys to the menus; GameData
    // may also be absent, which gives the same answer.
    if (!scene || scene->name() != SceneTypeName(SceneType::GameScene)) return false;
    const GameData* data = GameData::Instance.get();
    return data && !data->IsPause() && !data->IsWin;
}

void PublicSceneObject::KeyBoardHandle(KeyOrder key) {
    if (!IsPlayingGame()) return;
    GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance.get();
    if (!hud) return;
    switch (key) {
        case KeyOrder::Up:
            hud->UsePropOnClick();
            break;
        case KeyOrder::LeftDown:
            hud->LeftDown();
            break;
        case KeyOrder::LeftUp:
            hud->LeftUp();
            break;
        case KeyOrder::RightDown:
            hud->RightDown();
            break;
        case KeyOrder::RightUp:
            hud->RightUp();
            break;
        case KeyOrder::Attack:
            hud->UseFlyBmobProp();
            break;
        case KeyOrder::Jump:
            hud->UseSpeedUpProp();
            break;
        case KeyOrder::Shield:
            hud->UseShieldProp();
            break;
        case KeyOrder::Pause:
            hud->PuaseButtonOnClick();
            break;
        case KeyOrder::Down:
        case KeyOrder::Enter:
        case KeyOrder::Back:
            break;
    }
}

bool PublicSceneObject::GuideKeys() {
    UIGuideControllor* guide = UIGuideControllor::Instance.get();
    engine::UIButton* copy = guide && guide->isOpen ? guide->CopyButton(guide->curStep) : nullptr;
    if (!copy) return false;
    // The keys of the race action the copy stands for, and Enter or Space (the copy is the one
    // button to press), answer the step as a tap on the copy does; the frame's keys stop here.
    const KeyOrder action = StepAction(guide->curStep);
    const bool pressed = (action != KeyOrder::Down && RaceKey(action)) ||
                         Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
    if (!pressed) return false;
    SetFocus(nullptr);
    copy->OnPointerClick(engine::UIPointer{});
    // Returning true ends Update for this frame, so an A that answers the left step does not also
    // start a steering. Enter or Space would likewise be read again as KeyOrder::Up.
    return true;
}

void PublicSceneObject::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // While back keys are refused, Escape ends the whole frame's handling, other keys
        // included. Otherwise the handlers run first and the code below sees the state they leave,
        // such as a race they paused.
        if (!isReceiveAndroidBackKeyEvent) return;
        AndroidBackKeyEvent.Invoke({});
    }
    if (GuideKeys()) return;
    if (IsPlayingGame()) {
        SetFocus(nullptr);
        RaceKeys();
    } else {
        MenuKeys();
    }
}

// ---- key focus ----

namespace {

// A deflection of 0.5 steers in a race (over 0.4) but moves no focus in a menu.
constexpr float kMenuStickThreshold = 0.55f;
/// Room the focus frame leaves round its button (design units), and the frame's pulse.
constexpr float kFocusPadding = 14.0f;
constexpr float kFocusPulse = 1.05f;
/// How close to the edge of a scrolled view a focused button may come (design units).
constexpr float kScrollMargin = 160.0f;

engine::Vector2 CentreOf(const engine::UIButton* b) {
    return engine::Vector2(b->transform()->position());
}

engine::Vector2 SizeOf(const engine::UIButton* b) {
    if (auto* area = b->GetComponent<engine::UITouchArea>()) {
        engine::Vector2 mn, mx;
        area->LocalRect(mn, mx);
        if (mx.x > mn.x) return mx - mn;
    }
    if (auto* w = b->GetComponent<engine::UIWidget>()) return w->size;
    return {80, 80};
}

/// Brings a button inside the scroll area it lies in, if any.
void ScrollIntoView(engine::UIButton* b) {
    // Walks up from the button and stops at the nearest enclosing scroll area, even when its
    // content fits and nothing has to move.
    for (engine::Transform* t = b->transform()->parent(); t; t = t->parent()) {
        auto* area = t->gameObject()->GetComponent<engine::UIScrollArea>();
        if (!area) continue;
        const bool vertical = area->movement == engine::UIScrollArea::Movement::Vertical;
        const float view = vertical ? area->viewSize.y : area->viewSize.x;
        const float range = std::max(0.0f, area->contentLength - view);
        if (range <= 0.0f) return;
        const float offset = area->normalizedPosition() * range;
        // Where the button stands in the view, from the view's start (left or top).
        engine::Vector2 centre = engine::Vector2(t->position());
        if (auto* panel = t->gameObject()->GetComponent<engine::UIPanel>()) centre += panel->clipOffset;
        const engine::Vector2 p = CentreOf(b);
        const float at = vertical ? (centre.y + view * 0.5f) - p.y : p.x - (centre.x - view * 0.5f);
        // The margin shrinks in small views so that the two edge zones cannot overlap: a view of
        // 400 uses 120, one of 600 uses 160. With that 600 view, an offset of 100 and the button
        // at 500, the limit is 440 and the area scrolls to 160; with the button at 100 it scrolls
        // back to 40.
        const float margin = std::min(kScrollMargin, view * 0.3f);
        if (at < margin) area->ScrollTo(offset - (margin - at));
        if (at > view - margin) area->ScrollTo(offset + (at - (view - margin)));
        return;
    }
}

}  // namespace

std::vector<engine::UIButton*> PublicSceneObject::FocusCandidates() const {
    std::vector<engine::UIButton*> out;
    // The current mask, not the one a button was registered under, decides which layers can take
    // the focus: a button on layer 11 is out unless bit 11 is set.
    const int mask = EventLayerController::currentMask();
    for (const auto& [registered, buttons] : layerBtnDic) {
        for (const auto& ref : buttons) {
            engine::UIButton* b = ref.get();
            if (!b || !b->isActiveAndEnabled() || !b->isEnabled()) continue;
            if (!(mask & (1 << b->gameObject()->layer()))) continue;
            auto* area = b->GetComponent<engine::UITouchArea>();
            if (!area || !area->isActiveAndEnabled()) continue;
            // A button registered twice or under two masks must appear once, or StepFocus could
            // stop on it twice.
            if (std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
        }
    }
    // Reading order: top to bottom, then left to right.
    std::sort(out.begin(), out.end(), [](const engine::UIButton* a, const engine::UIButton* b) {
        const engine::Vector2 pa = CentreOf(a), pb = CentreOf(b);
        if (std::fabs(pa.y - pb.y) > 30.0f) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return out;
}

engine::UIButton* PublicSceneObject::FocusedButton() const {
    // activeSelf stays true when the frame is hidden only because its button's box is, so the
    // result may be out of reach. MoveFocus, and MenuKeys before a press, check it against
    // FocusCandidates.
    if (!focusPoint.focusPointTrans || !focusPoint.focusPointTrans->gameObject()->activeSelf())
        return nullptr;
    return focusPoint.curFocusItem.get();
}

engine::UIButton* PublicSceneObject::StartFocus() const {
    if (UIModuleManager* m = UIModuleManager::Current()) {
        if (UIBoxBase* box = m->GetBox(m->curBoxType)) {
            // A box's own choice is used only when it can take the focus now. A disabled default
            // gives way to the first button in reading order, and null comes out when nothing is
            // reachable.
            if (engine::UIButton* b = box->DefaultFocus()) {
                const auto candidates = FocusCandidates();
                if (std::find(candidates.begin(), candidates.end(), b) != candidates.end()) return b;
            }
        }
    }
    const auto candidates = FocusCandidates();
    return candidates.empty() ? nullptr : candidates.front();
}

void PublicSceneObject::SetFocus(engine::UIButton* button) {
    engine::GameObject* frame =
        focusPoint.focusPointTrans ? focusPoint.focusPointTrans->gameObject() : nullptr;
    if (!button) {
        if (frame) frame->SetActive(false);
        focusPoint.curFocusItem.reset();
        return;
    }
    if (!frame) {
        frame = engine::GameObject::Create("FocusPoint");
        auto* s = frame->AddComponent<engine::UISprite>("focus_frame");
        s->type = engine::UISprite::Type::Sliced;
        s->sortingOrder = 60;
        focusPoint.focusPointTrans = frame->transform();
    }
    // The frame rides on the button: it moves, hides and goes with it.
    frame->transform()->SetParent(button->transform(), false);
    frame->transform()->SetLocalPosition(engine::Vector3(0.0f));
    // Back to 1 before the pulse restarts; a frame caught at 1.03 would otherwise pulse between
    // 1.03 and 1.05.
    frame->transform()->SetLocalScale(engine::Vector3(1.0f));
    frame->SetLayer(button->gameObject()->layer());
    if (auto* s = frame->GetComponent<engine::UISprite>())
        s->size = SizeOf(button) + engine::Vector2(kFocusPadding);
    frame->SetActive(true);
    // The old endless pulse has this same target and would run beside the new one if not killed.
    engine::Tweens::KillTarget(frame->transform());
    engine::Tweens::Scale(frame->transform(), engine::Vector3(kFocusPulse), 0.45f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(frame->transform());
    focusPoint.curFocusItem = button;
    const auto candidates = FocusCandidates();
    const auto it = std::find(candidates.begin(), candidates.end(), button);
    selectBtnIndex = it == candidates.end() ? 0 : static_cast<int>(it - candidates.begin());
    ScrollIntoView(button);
}

void PublicSceneObject::MoveFocus(engine::Vector2 d) {
    engine::UIButton* from = FocusedButton();
    const auto candidates = FocusCandidates();
    // No focus yet, or it sits on a box that went away: start on the top box.
    if (!from || std::find(candidates.begin(), candidates.end(), from) == candidates.end()) {
        SetFocus(StartFocus());
        return;
    }
    const engine::Vector2 p = CentreOf(from);
    engine::UIButton* best = nullptr;
    float bestCost = 0.0f;
    for (engine::UIButton* b : candidates) {
        if (b == from) continue;
        const engine::Vector2 q = CentreOf(b) - p;
        const float along = glm::dot(q, d);
        // Leaves out buttons behind or level with the current one; with d a unit vector, along is
        // the distance in that direction.
        if (along <= 1.0f) continue;
        const float across = std::fabs(q.x * d.y - q.y * d.x);
        // Buttons straight ahead win over nearer ones off to the side.
        const float cost = along + 2.5f * across;
        // Pressing right, a button 200 ahead in line costs 200, while one 100 ahead and 60 to the
        // side costs 100 + 150 = 250 and loses.
        if (!best || cost < bestCost) {
            best = b;
            bestCost = cost;
        }
    }
    if (best) SetFocus(best);
}

void PublicSceneObject::StepFocus(int step) {
    const auto candidates = FocusCandidates();
    if (candidates.empty()) return;
    engine::UIButton* from = FocusedButton();
    const auto it = std::find(candidates.begin(), candidates.end(), from);
    const int n = static_cast<int>(candidates.size());
    // Without a usable focus, a forward step starts from -1 and lands on the first button, and a
    // backward one starts from 0 and lands on the last.
    const int i = it == candidates.end() ? (step > 0 ? -1 : 0) : static_cast<int>(it - candidates.begin());
    // Adding n before the second remainder keeps the index from going negative, as % keeps the
    // sign in C++: with five buttons, stepping back from 0 gives -1, then 4.
    SetFocus(candidates[static_cast<size_t>(((i + step) % n + n) % n)]);
}

void PublicSceneObject::MenuKeys() {
    // The mouse or a finger takes over: the frame goes.
    bool pointer = Input::GetMouseButtonDown(0);
    for (int i = 0; i < Input::touchCount(); ++i)
        pointer = pointer || Input::GetTouch(i).phase == engine::TouchPhase::Began;
    if (pointer) SetFocus(nullptr);

    const engine::Vector2 stick = Input::gamepadStick();
    engine::Vector2 stickDir(0.0f);
    if (std::fabs(stick.x) > kMenuStickThreshold || std::fabs(stick.y) > kMenuStickThreshold) {
        // The larger axis wins and gives a pure direction: a stick at (0.7, 0.6) means right.
        stickDir = std::fabs(stick.x) >= std::fabs(stick.y)
                       ? engine::Vector2(stick.x > 0 ? 1.0f : -1.0f, 0.0f)
                       : engine::Vector2(0.0f, stick.y > 0 ? 1.0f : -1.0f);
    }
    // A held stick moves the focus once; it has to return to the middle or change direction to
    // move it again.
    const bool stickEdge = stickDir != engine::Vector2(0.0f) && stickDir != menuStick_;
    menuStick_ = stickDir;

    struct Arrow {
        KeyCode key;
        engine::Vector2 dir;
    };
    const Arrow arrows[] = {{KeyCode::LeftArrow, {-1, 0}},
                            {KeyCode::RightArrow, {1, 0}},
                            {KeyCode::UpArrow, {0, 1}},
                            {KeyCode::DownArrow, {0, -1}}};
    UIModuleManager* manager = UIModuleManager::Current();
    UIBoxBase* top = manager ? manager->GetBox(manager->curBoxType) : nullptr;
    for (KeyCode k : {KeyCode::Q, KeyCode::E}) {
        if (Input::GetKeyDown(k) && top) top->TakeKey(k, FocusedButton());
    }
    for (const Arrow& a : arrows) {
        const bool pressed = Input::GetKeyDown(a.key) || (stickEdge && stickDir == a.dir);
        if (!pressed) continue;
        // The top box may use an arrow itself; when TakeKey returns true the focus is not moved
        // from here.
        if (top && top->TakeKey(a.key, FocusedButton())) continue;
        MoveFocus(a.dir);
    }
    if (Input::GetKeyDown(KeyCode::Tab)) {
        const bool back = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
        StepFocus(back ? -1 : 1);
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) {
        engine::UIButton* b = FocusedButton();
        const auto candidates = FocusCandidates();
        // A press needs a focus that is showing and reachable; otherwise the first Enter only
        // brings up the frame, and a second one presses the button.
        if (b && std::find(candidates.begin(), candidates.end(), b) != candidates.end()) {
            b->OnPointerClick(engine::UIPointer{});
        } else {
            SetFocus(StartFocus());
        }
    }
}

void PublicSceneObject::RaceKeys() {
    // Steering keys: either key of a side holds it; the stick acts as the arrows. A side lets go
    // only of a steering its own keys took (a key pressed for a tutorial step, or while paused,
    // leaves the steering it did not start alone).
    const float stick = Input::gamepadStick().x;
    const bool stickLeft = stick<-kStickThreshold, stickRight = stick> kStickThreshold;
    auto side = [&](KeyOrder down, KeyOrder up, bool stickNow, bool& stickWas, bool& steering) {
        // A steering starts on a fresh key press or on the frame the stick crosses the threshold,
        // and ends when no key of the side is down and the stick is back. With A and the left
        // arrow both held, letting go of one keeps the steering.
        if (RaceKey(down) || (stickNow && !stickWas)) {
            KeyBoardHandle(down);
            steering = true;
        }
        // A key released during a pause is noticed here on the first playing frame, as the
        // steering flag outlasts the pause.
        if (steering && !RaceKey(down, true) && !stickNow) {
            KeyBoardHandle(up);
            steering = false;
        }
        stickWas = stickNow;
    };
    side(KeyOrder::LeftDown, KeyOrder::LeftUp, stickLeft, stickLeft_, keySteersLeft_);
    side(KeyOrder::RightDown, KeyOrder::RightUp, stickRight, stickRight_, keySteersRight_);
    // These fire on the press only, so holding a key does not repeat them. Pause comes last, so
    // other actions pressed in the same frame are handled before it.
    for (KeyOrder action :
         {KeyOrder::Up, KeyOrder::Jump, KeyOrder::Attack, KeyOrder::Shield, KeyOrder::Pause})
        if (RaceKey(action)) KeyBoardHandle(action);
    if (Input::GetKeyDown(KeyCode::DownArrow)) KeyBoardHandle(KeyOrder::Down);
}

void PublicSceneObject::OnApplicationPause(bool paused) {
    // The record is saved on the way out, as a phone may end a background app without further
    // notice.
    if (paused) {
        // The phone's rule is to stop rendering in the background; the desktop loop keeps its
        // cap, as an uncapped loop behind a minimised window would only burn the battery.
        PlayerData::Instance().SaveData();
    } else {
        engine::Engine::SetTargetFrameRate(kFrameRate);
    }
}

void PublicSceneObject::OnDisable() {
    PlayerData::Instance().SaveData();
}
