#pragma once
// The object kept across scenes that takes the keys: the back key (Escape, the phone's back
// button, a pad's B or Start) goes to the current scene's manager, and the race keys go to the
// HUD while a race runs. It also keeps a registry of every box's buttons per touch tier (for key
// navigation), holds the frame rate, keeps the screen awake and saves the player's record when
// the application goes to the background.
//
// In the menus (and whenever no race runs) the keys move a visible focus over the buttons of the
// tier that takes touches: arrows, the d-pad or the stick move it to the nearest button that
// way (Tab goes on in reading order), Enter or the pad's A presses it, Escape or B is the back
// key. The box on top may take an arrow first (a carousel turns with Left and Right, Q and E).
// The focus frame shows from the first such key and hides again at the next mouse or touch.
//
// Race keys: steer with the arrows, A and D, the d-pad or the left stick; use the held item with
// Up, W, Space, Enter or the pad's A and X; speed-up with Q, 1 or the left shoulder; fly bomb with
// E, 2 or the right shoulder; shield with R, 3 or the pad's Y; pause with P (or the back key).
// While a tutorial step is open, the keys of the action its copy stands for (and Enter or Space)
// press the copy, exactly as a tap on it does.
#include <functional>
#include <map>
#include <variant>
#include <vector>

#include "data/MonoSingletonBase.h"
#include "engine/ChangeEvent.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class UIButton;
class Transform;
}  // namespace engine

enum class KeyOrder {
    Up = 0,
    Down = 1,
    LeftDown = 2,
    LeftUp = 3,
    RightDown = 4,
    RightUp = 5,
    Enter = 6,
    Back = 7,
    Attack = 8,  // fly bomb
    Jump = 9,    // speed-up
    Shield = 10,
    Pause = 11,
};

/// The key-navigation marker: the frame and the button it sits on.
struct FocusPoint {
    engine::Ref<engine::Transform> focusPointTrans;
    engine::Ref<engine::UIButton> curFocusItem;
};

class PublicSceneObject : public MonoSingletonBase<PublicSceneObject> {
public:
    using AndroidBackKeyEventHandler = std::function<void()>;

    bool isReceiveAndroidBackKeyEvent = true;
    bool IsReceiveAndroidBackKeyEvent() const { return isReceiveAndroidBackKeyEvent; }
    void SetIsReceiveAndroidBackKeyEvent(bool on) { isReceiveAndroidBackKeyEvent = on; }
    FocusPoint focusPoint;
    /// Buttons registered per touch-layer mask.
    std::map<int, std::vector<engine::Ref<engine::UIButton>>> layerBtnDic;
    /// The active buttons of the tier in force (refreshed 0.1 s after the tier changes).
    std::vector<engine::Ref<engine::UIButton>> curSelectBtnList;
    int selectBtnIndex = 0;
    int x = 0, y = 0;

    /// Keeps the object across scenes, the screen awake, decides the device quality and sets the
    /// frame rate to 30.
    void Init() override;
    int AddAndroidBackKeyEvent(AndroidBackKeyEventHandler handler);
    void RemoveAndroidBackKeyEvent(int id);
    void ClearAndroidBackKeyEvent();

    void RegisterBoxAllButton(const std::vector<engine::Ref<engine::UIButton>>& buttons, int layerMask);
    /// The touch tier changed: after 0.1 s the tier's active buttons become the selection.
    void ChangeLayerEvent(int layerMask);
    void KeyBoardHandle(KeyOrder key);
    /// A race scene is running: neither paused nor won.
    bool IsPlayingGame() const;
    /// Before a scene change: the registry empties.
    void ChangeScene();

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDisable() override;

    /// The buttons the keys can reach now: registered, shown, enabled, on the tier in force.
    std::vector<engine::UIButton*> FocusCandidates() const;
    /// The focused button (null when the focus is not shown).
    engine::UIButton* FocusedButton() const;
    /// Moves the focus to a button (null hides it) and scrolls it into view.
    void SetFocus(engine::UIButton* button);

private:
    engine::Routine ShowFocusPoint(int layerMask);
    void MenuKeys();
    void MoveFocus(engine::Vector2 direction);
    void StepFocus(int step);
    engine::UIButton* StartFocus() const;
    void RaceKeys();
    /// A tutorial step is open: its keys press its copy. True when they did.
    bool GuideKeys();
    engine::ChangeEvent<std::monostate> AndroidBackKeyEvent;
    bool stickLeft_ = false, stickRight_ = false;
    /// The steering keys (or the stick) of a side hold its steering.
    bool keySteersLeft_ = false, keySteersRight_ = false;
    engine::Vector2 menuStick_{0.0f};  // the stick's direction last frame, for edges
};
