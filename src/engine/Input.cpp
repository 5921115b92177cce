/*
 * Turns input events into state that game code can poll, and maps between window pixels and design
 * units. Setters record what is held and mark the change as a down or up edge, which lasts until
 * BeginFrame clears it, so BeginFrame must come before the frame's events are fed in. Keyboard and
 * pad buttons share one set of keys, merged in ApplyKey. All input sits in a single State without
 * a lock. Screen recomputes its scale and centre in Fit whenever the size or the insets change.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {
namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct State {
    // Derived from keyboardHolds and padHolds by ApplyKey; setting it directly would be undone by
    // the next event for that key.
    std::array<bool, kKeys> keys{};
    std::array<bool, kKeys> down{};
    std::array<bool, kKeys> up{};
    // Keys held through the pad, counted so that a key and a pad button holding the same
    // key do not release each other.
    std::array<int, kKeys> padHolds{};
    std::array<bool, kKeys> keyboardHolds{};
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> pad{};
    std::array<bool, 3> mouse{};
    std::array<bool, 3> mouseDown{};
    std::array<bool, 3> mouseUp{};
    Vector2 mousePos{0.0f};
    bool mousePresent = false;
    Vector2 scroll{0.0f};
    // Ended touches stay here until the next BeginFrame, so that readers get to see them end.
    std::vector<Touch> touches;
    Vector2 stick{0.0f};
};

State& S() {
    static State s;
    return s;
}

size_t Idx(KeyCode k) {
    return static_cast<size_t>(k);
}

// Edges come from the merged state. With Return held on the keyboard, pressing pad A gives no new
// down, and releasing Return gives no up until A is released too. A press and release within one
// frame leaves both edges set, so a quick tap is not lost.
void ApplyKey(size_t i) {
    auto& s = S();
    bool held = s.keyboardHolds[i] || s.padHolds[i] > 0;
    if (held && !s.keys[i]) s.down[i] = true;
    if (!held && s.keys[i]) s.up[i] = true;
    s.keys[i] = held;
}

// B and Start both give Escape, which is why padHolds counts: with both held it is 2, and
// releasing one leaves 1, so Escape stays held.
KeyCode PadKey(GamepadButton b) {
    switch (b) {
        case GamepadButton::A:
            return KeyCode::Return;
        case GamepadButton::B:
            return KeyCode::Escape;
        case GamepadButton::X:
            return KeyCode::Space;
        case GamepadButton::Y:
            return KeyCode::Tab;
        case GamepadButton::Back:
            return KeyCode::Backspace;
        case GamepadButton::Start:
            return KeyCode::Escape;
        case GamepadButton::LeftShoulder:
            return KeyCode::Q;
        case GamepadButton::RightShoulder:
            return KeyCode::E;
        case GamepadButton::DPadUp:
            return KeyCode::UpArrow;
        case GamepadButton::DPadDown:
            return KeyCode::DownArrow;
        case GamepadButton::DPadLeft:
            return KeyCode::LeftArrow;
        case GamepadButton::DPadRight:
            return KeyCode::RightArrow;
        case GamepadButton::Count:
            break;
    }
    return KeyCode::None;
}

}  // namespace

// The index is not checked here, so the key must be below KeyCode::Count.
bool Input::GetKey(KeyCode key) {
    return S().keys[Idx(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return S().down[Idx(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return S().up[Idx(key)];
}
// Pad buttons count through the keys they map to, and mouse buttons count as well; touches do not.
bool Input::anyKeyDown() {
    auto& s = S();
    return std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; }) ||
           std::any_of(s.mouseDown.begin(), s.mouseDown.end(), [](bool b) { return b; });
}

bool Input::GetMouseButton(int b) {
    return b >= 0 && b < 3 && S().mouse[static_cast<size_t>(b)];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && S().mouseDown[static_cast<size_t>(b)];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && S().mouseUp[static_cast<size_t>(b)];
}
Vector2 Input::mousePosition() {
    return S().mousePos;
}
bool Input::mousePresent() {
    return S().mousePresent;
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
// at() throws on a bad index, a negative one included, since it becomes a huge size_t. The
// reference points into the touch vector, so do not keep it past the next TouchDown or BeginFrame.
const Touch& Input::GetTouch(int index) {
    return S().touches.at(static_cast<size_t>(index));
}
Vector2 Input::gamepadStick() {
    return S().stick;
}

// Clears only what belongs to one frame. Held keys and buttons, the mouse position and the stick
// carry over, as they change only when an event says so.
void Input::BeginFrame() {
    auto& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.scroll = Vector2(0.0f);
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        // A finger that sends no event this frame then reads as resting, with no movement.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f);
    }
}

void Input::SetKey(KeyCode key, bool down) {
    // Count would index one past the end of the arrays.
    if (key == KeyCode::None || key == KeyCode::Count) return;
    S().keyboardHolds[Idx(key)] = down;
    ApplyKey(Idx(key));
}

void Input::SetMouseButton(int b, bool down) {
    if (b < 0 || b >= 3) return;
    auto& s = S();
    size_t i = static_cast<size_t>(b);
    if (down && !s.mouse[i]) s.mouseDown[i] = true;
    if (!down && s.mouse[i]) s.mouseUp[i] = true;
    s.mouse[i] = down;
}

void Input::SetMousePosition(const Vector2& screen) {
    S().mousePos = screen;
    S().mousePresent = true;
}

void Input::AddMouseScroll(const Vector2& notches) {
    S().scroll += notches;
}

void Input::TouchDown(int fingerId, const Vector2& screen) {
    auto& s = S();
    // A second down for a known finger restarts its touch, so an id never has two entries.
    for (auto& t : s.touches) {
        if (t.fingerId == fingerId) {
            t.phase = TouchPhase::Began;
            t.position = screen;
            return;
        }
    }
    s.touches.push_back(Touch{fingerId, screen, Vector2(0.0f), TouchPhase::Began});
}

void Input::TouchMove(int fingerId, const Vector2& screen) {
    for (auto& t : S().touches) {
        if (t.fingerId == fingerId) {
            // Moves within a frame add up: from 10 to 14 to 20 gives 4 + 6 = 10.
            t.deltaPosition += screen - t.position;
            t.position = screen;
            // A new touch keeps Began for the rest of the frame, or a quick move would hide its
            // start from readers.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
            return;
        }
    }
}

void Input::TouchUp(int fingerId, const Vector2& screen) {
    for (auto& t : S().touches) {
        if (t.fingerId == fingerId) {
            t.position = screen;
            t.phase = TouchPhase::Ended;
            return;
        }
    }
}

void Input::SetGamepadButton(GamepadButton button, bool down) {
    auto& s = S();
    size_t b = static_cast<size_t>(button);
    // A repeated report must stop here: counting it twice in padHolds would leave the key stuck
    // after one release.
    if (b >= s.pad.size() || s.pad[b] == down) return;
    s.pad[b] = down;
    size_t k = Idx(PadKey(button));
    s.padHolds[k] += down ? 1 : -1;
    ApplyKey(k);
}

void Input::SetGamepadStick(const Vector2& stick) {
    S().stick = stick;
}

// Held keys are dropped without an up edge.
void Input::Reset() {
    S() = State{};
}

void Screen::SetSize(int w, int h) {
    // At least 1, so that Fit never divides by a zero height.
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    Fit();
}

void Screen::SetSafeArea(const ScreenInsets& insets) {
    // The raw request is kept, so each later resize fits it afresh instead of shrinking insets
    // already shrunk.
    asked_ = insets;
    Fit();
}

void Screen::Fit() {
    // A pair of insets takes at most half the window's side: a wrong report must not squeeze the
    // UI to nothing.
    auto limit = [](int& a, int& b, int side) {
        a = std::max(0, a);
        b = std::max(0, b);
        const int room = side / 2;
        if (a + b <= room) return;
        // Both shrink by the same factor: 400 and 400 on a side of 1000 have room for 500, so f is
        // 0.625 and each becomes 250.
        const double f = static_cast<double>(room) / (a + b);
        a = static_cast<int>(a * f);
        b = static_cast<int>(b * f);
    };
    safe_ = asked_;
    limit(safe_.left, safe_.right, width_);
    limit(safe_.bottom, safe_.top, height_);
    const float w = static_cast<float>(width_ - safe_.left - safe_.right),
                h = static_cast<float>(height_ - safe_.top - safe_.bottom);
    // The safe height always spans kDesignHeight units; only the design width follows the shape,
    // so an area twice as wide as high is 2 * kDesignHeight wide.
    scale_ = h / kDesignHeight;
    designWidth_ = kDesignHeight * w / h;
    // Measured from the left and bottom edges: a left inset of 100 in a width of 1000 leaves 900
    // and puts the centre at 550.
    centre_ = {safe_.left + w * 0.5f, safe_.bottom + h * 0.5f};
}

// Design coordinates start at the centre of the safe area, so points left of it or below it are
// negative.
Vector2 Screen::ScreenToDesign(const Vector2& screen) {
    return (screen - centre_) / scale_;
}

Vector2 Screen::DesignToScreen(const Vector2& design) {
    return design * scale_ + centre_;
}

}  // namespace engine
