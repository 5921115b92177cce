#pragma once
// Keys, pointers (mouse and touch) and the gamepad, as the game reads them during a frame. The
// platform (or a test, or the headless autopilot) feeds events between frames: BeginFrame(),
// then the Set/Touch calls. Screen positions are pixels with the origin at the bottom left.
#include <array>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

/// Gamepad buttons; each also acts as a key (see Input::SetGamepadButton).
enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();

    /// 0 left, 1 right, 2 middle
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    /// A mouse has told where it is: false on a touch screen and headless.
    static bool mousePresent();
    /// The mouse wheel this frame, in notches: y > 0 rolled away from the player, x > 0 to the
    /// right (trackpads give fractions).
    static Vector2 mouseScrollDelta();

    static int touchCount();
    static const Touch& GetTouch(int index);

    /// Left stick of the gamepad, each axis in [-1, 1], y up.
    static Vector2 gamepadStick();

    // ---- feeding ----
    /// Starts a new frame of input: clears the edges, retires ended touches, settles phases.
    static void BeginFrame();
    static void SetKey(KeyCode key, bool down);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(const Vector2& screen);
    /// Adds wheel movement to this frame's (several wheel events can come in one frame).
    static void AddMouseScroll(const Vector2& notches);
    static void TouchDown(int fingerId, const Vector2& screen);
    static void TouchMove(int fingerId, const Vector2& screen);
    static void TouchUp(int fingerId, const Vector2& screen);
    /// Maps the pad onto keys: the d-pad onto the arrows, A onto Return, B onto Escape,
    /// X onto Space, Start onto Escape, the shoulders onto Q and E.
    static void SetGamepadButton(GamepadButton button, bool down);
    static void SetGamepadStick(const Vector2& stick);
    static void Reset();
};

/// Pixels at the window's edges that the system covers or keeps for itself: a camera cut-out,
/// rounded corners, the status bar, the home or gesture bar.
struct ScreenInsets {
    int top = 0, bottom = 0, left = 0, right = 0;
    bool operator==(const ScreenInsets&) const = default;
};

/// The drawable area in pixels, the safe area inside it (the window less the insets), and the UI
/// design space that the boxes are laid out in: the safe area, 720 units high, as wide as its
/// aspect makes it, origin at its centre, y up. The window reaches beyond the design space by the
/// insets; only backgrounds and the 3D scene fill that band.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static bool fullScreen() { return fullScreen_; }
    static void SetSize(int w, int h);
    static void SetFullScreen(bool on) { fullScreen_ = on; }
    /// The platform's insets, kept while the size changes. Each pair of opposite insets leaves at
    /// least half the window free (larger ones are scaled down to that).
    static void SetSafeArea(const ScreenInsets& insets);
    /// The insets in force (as limited for the current size).
    static const ScreenInsets& safeArea() { return safe_; }

    static constexpr float kDesignHeight = 720.0f;
    static float designWidth() { return designWidth_; }
    /// Pixels per design unit.
    static float designScale() { return scale_; }
    /// The corners of the whole window in design units (around the design space).
    static Vector2 windowMin() { return -centre_ / scale_; }
    static Vector2 windowMax() {
        return (Vector2(static_cast<float>(width_), static_cast<float>(height_)) - centre_) / scale_;
    }
    /// Screen pixels (origin bottom left) to design units (origin centre).
    static Vector2 ScreenToDesign(const Vector2& screen);
    static Vector2 DesignToScreen(const Vector2& design);

private:
    static void Fit();
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline bool fullScreen_ = false;
    static inline ScreenInsets asked_, safe_;
    static inline float designWidth_ = 1280.0f, scale_ = 1.0f;
    static inline Vector2 centre_{640.0f, 360.0f};  // of the safe area, pixels
};

}  // namespace engine
