#pragma once
// The object kept across scenes that takes the keys: the back key (Escape, the phone's back
// button, a pad's B or Start) goes to the current scene's manager, and the race keys go to the
// HUD while a race runs. It also keeps a registry of every box's buttons per touch tier (for key
// navigation), holds the frame rate, keeps the screen awake and saves the player's record when
// the application goes to the background.
//
// Race keys: steer with the arrows, A and D, the d-pad or the left stick; use the held item with
// Up, W, Space, Enter or the pad's A and X; speed-up with Q, 1 or the left shoulder; fly bomb with
// E, 2 or the right shoulder; shield with R, 3 or the pad's Y; pause with P (or the back key).
#include <functional>
#include <map>
#include <variant>
#include <vector>

#include "data/MonoSingletonBase.h"
#include "engine/ChangeEvent.h"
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

/// The key-navigation marker (kept, not moved by the keys).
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

private:
    engine::Routine ShowFocusPoint(int layerMask);
    void RaceKeys();
    engine::ChangeEvent<std::monostate> AndroidBackKeyEvent;
    bool stickLeft_ = false, stickRight_ = false;
};
