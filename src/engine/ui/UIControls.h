#pragma once
// What makes the UI respond to touches: touch areas (the "colliders" of buttons), buttons,
// listeners, scroll areas, sliders and progress bars, plus anchors that pin a widget to an
// edge of the safe area or stretch it over the window, and the UI camera that turns pointers
// into events.
//
// A press goes to the topmost touch area under the pointer that an event camera allows
// (its layer in the camera's culling mask and event mask). Releasing over the same area
// clicks it, unless the pointer dragged a scroll area or slider in between.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class UISprite;
class UIWidget;
class Camera;

/// A pointer as the UI sees it.
struct UIPointer {
    int id = -1;             // -1 the mouse, else the finger
    Vector2 position{0.0f};  // design units
    Vector2 pressPosition{0.0f};
    Vector2 delta{0.0f};  // design units moved this frame
    bool dragging = false;
};

/// The touchable rectangle of an object; a button without one (or with it disabled) cannot be
/// touched. Its size follows the object's widget unless `size` is set.
class UITouchArea final : public Component {
public:
    /// Zero: the widget's size on the same object.
    Vector2 size{0.0f};
    Vector2 center{0.0f};
    /// The rectangle in local space.
    void LocalRect(Vector2& min, Vector2& max) const;
    bool Contains(const Vector2& designPoint) const;
    void OnEnable() override;
    void OnDisable() override;
    ~UITouchArea() override;
};

/// Base of components that take pointer events on their object (or, for drags, from their
/// children).
class UIInteractive : public Component {
public:
    virtual void OnPointerPress(bool /*pressed*/, const UIPointer& /*p*/) {}
    virtual void OnPointerClick(const UIPointer& /*p*/) {}
    virtual void OnPointerHover(bool /*over*/) {}
    /// True when this component takes the drag (the click is then cancelled).
    virtual bool WantsDrag() const { return false; }
    virtual void OnPointerDrag(const UIPointer& /*p*/) {}
    virtual void OnPointerDragEnd(const UIPointer& /*p*/) {}
    /// The mouse wheel over this object or a child, in notches (Input::mouseScrollDelta). True
    /// when taken; otherwise the objects above it are asked.
    virtual bool OnPointerScroll(const Vector2& /*notches*/) { return false; }
};

/// Callbacks for any touchable object.
class UIEventListener final : public UIInteractive {
public:
    std::function<void()> onClick;
    std::function<void(bool)> onPress;
    void OnPointerPress(bool pressed, const UIPointer&) override {
        if (onPress) onPress(pressed);
    }
    void OnPointerClick(const UIPointer&) override {
        if (onClick) onClick();
    }
};

class UIButton final : public UIInteractive {
public:
    /// Called in order on each click while enabled.
    std::vector<std::function<void()>> onClick;
    void AddOnClick(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    /// A disabled button shows greyed and ignores touches.
    bool isEnabled() const { return isEnabled_; }
    void SetEnabled(bool on);
    /// The widget tinted by the states (the sprite on the same object by default).
    UIWidget* tweenTarget = nullptr;
    Color hoverTint = Color(1.08f, 1.08f, 1.08f);
    Color pressedTint = Color(0.78f, 0.78f, 0.78f);
    Color disabledTint = Color(0.55f, 0.55f, 0.55f);
    /// Scale while pressed (1: none).
    float pressScale = 0.94f;
    bool isPressed() const { return pressed_; }

    void Awake() override;
    void OnDisable() override;
    void OnPointerPress(bool pressed, const UIPointer& p) override;
    void OnPointerClick(const UIPointer& p) override;
    void OnPointerHover(bool over) override;

private:
    void Apply();
    bool isEnabled_ = true;
    bool pressed_ = false;
    bool hover_ = false;
    Vector3 baseScale_{1.0f};
};

/// A clipped view over a content object that the pointer drags (with momentum; it springs back
/// inside the content's bounds). Put it on an object with a UIPanel (added when missing), make
/// the content a child, and tell it the content's length.
class UIScrollArea final : public UIInteractive {
public:
    enum class Movement { Horizontal, Vertical };
    Movement movement = Movement::Vertical;
    /// The scrolled child; the first child when not set.
    Transform* content = nullptr;
    /// Visible size (also the clip rectangle).
    Vector2 viewSize{400.0f, 300.0f};
    /// Length of the content along the movement axis, design units.
    float contentLength = 300.0f;
    /// 0: content start aligned with the view start (top or left), 1: its end with the end.
    float normalizedPosition() const;
    void SetNormalizedPosition(float t);
    void ResetPosition() { SetNormalizedPosition(0.0f); }
    /// Moves the content so the point at `offset` along it comes to the view's start.
    void ScrollTo(float offset, float seconds = 0.25f);
    float momentumDamping = 6.0f;  // per second
    /// Design units one wheel notch moves the content (a horizontal area turns the wheel's
    /// roll toward the player into movement along the content).
    float wheelStep = 160.0f;

    void Awake() override;
    void Update() override;
    bool WantsDrag() const override { return true; }
    void OnPointerPress(bool pressed, const UIPointer& p) override;
    void OnPointerDrag(const UIPointer& p) override;
    void OnPointerDragEnd(const UIPointer& p) override;
    bool OnPointerScroll(const Vector2& notches) override;

private:
    float offset() const;  // current scroll offset along the axis, 0 at the start
    void SetOffset(float v);
    float maxOffset() const;
    Transform* Content();
    float velocity_ = 0.0f;
    bool held_ = false;
    float targetOffset_ = -1.0f;
    float targetSpeed_ = 0.0f;
    Vector3 contentStart_{0.0f};
    bool startKnown_ = false;
};

/// A value 0..1 set by dragging along a bar (horizontal).
class UISlider final : public UIInteractive {
public:
    float value() const { return value_; }
    void SetValue(float v);
    std::function<void(float)> onValueChanged;
    /// Optional parts: a sprite filled to the value, and a thumb moved along the bar.
    UISprite* foreground = nullptr;
    Transform* thumb = nullptr;
    /// The bar's length; the touch area's (or widget's) width when 0.
    float length = 0.0f;

    bool WantsDrag() const override { return true; }
    void OnPointerPress(bool pressed, const UIPointer& p) override;
    void OnPointerDrag(const UIPointer& p) override;
    void LateUpdate() override;

private:
    void FromPointer(const UIPointer& p);
    float BarLength() const;
    float value_ = 0.0f;
};

/// Shows a value 0..1 by filling its foreground sprite (filled sprites change their fill
/// amount, others their width).
class UIProgressBar final : public Component {
public:
    UISprite* foreground = nullptr;
    float value() const { return value_; }
    void SetValue(float v);
    std::function<void(float)> onChange;

private:
    float value_ = 0.0f;
    float fullWidth_ = -1.0f;
};

/// Pins an object to a side or corner of the design space (the screen's safe area, whose width
/// follows the screen), with an offset in design units. Updated every frame.
class UIAnchor final : public Component {
public:
    enum class Side { Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };
    Side side = Side::Center;
    Vector2 offset{0.0f};
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
};

/// Stretches the widget on its object over the whole window, the bands beside the safe area
/// included, with `margin` design units to spare at each edge: for backgrounds that fill the
/// screen. The widget never gets smaller than it was made. Updated every frame.
class UIWindowFill final : public Component {
public:
    float margin = 2.0f;
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();

private:
    Vector2 madeSize_{-1.0f};
};

/// Put on an orthographic camera over the design space: it is framed on the window every frame
/// (the design space on the safe area), and, while `handlesEvents`, turns pointers into UI
/// events for the layers in its culling mask that `eventReceiverMask` also allows.
class UICamera final : public Component {
public:
    int eventReceiverMask = ~0;
    bool handlesEvents = true;
    void OnEnable() override;
    void OnDisable() override;
    ~UICamera() override;
    static const std::vector<UICamera*>& All();
};

}  // namespace engine
