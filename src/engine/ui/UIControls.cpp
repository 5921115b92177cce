/*
 * Gives the UI controls their behaviour. Pointer events arrive through the overridden handlers and
 * change a little state, which is then shown by altering a widget's tint, size or fill, or a
 * transform's place and scale. A scroll area reads its offset from the content's own position:
 * drags write it directly, and once the pointer lets go its update carries on with a target, a
 * spring back or momentum. Touch areas and cameras register themselves while enabled.
 */
#include "engine/ui/UIControls.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// ---- touch area ----

void UITouchArea::LocalRect(Vector2& mn, Vector2& mx) const {
    if (size.x > 0.0f && size.y > 0.0f) {
        mn = center - size * 0.5f;
        mx = center + size * 0.5f;
        return;
    }
    if (auto* w = GetComponent<UIWidget>()) {
        w->LocalRect(mn, mx);
        mn += center;
        mx += center;
        return;
    }
    mn = mx = center;
}

bool UITouchArea::Contains(const Vector2& p) const {
    Vector3 local = transform()->InverseTransformPoint(Vector3(p, 0.0f));
    Vector2 mn, mx;
    LocalRect(mn, mx);
    return local.x >= mn.x && local.y >= mn.y && local.x <= mx.x && local.y <= mx.y;
}

void UITouchArea::OnEnable() {
    UISystem::EnsureStarted();
    detail::RegisterTouchArea(this, true);
}
void UITouchArea::OnDisable() {
    detail::RegisterTouchArea(this, false);
}
UITouchArea::~UITouchArea() {
    detail::RegisterTouchArea(this, false);
}

// ---- button ----

void UIButton::Awake() {
    if (!GetComponent<UITouchArea>()) gameObject()->AddComponent<UITouchArea>();
    if (!tweenTarget) tweenTarget = GetComponent<UIWidget>();
}

void UIButton::OnDisable() {
    // No release may follow once disabled, so the saved scale goes back here. Left small, the next
    // press would take 0.94 as its base and shrink to about 0.88.
    if (pressed_) transform()->SetLocalScale(baseScale_);
    pressed_ = hover_ = false;
    Apply();
}

void UIButton::SetEnabled(bool on) {
    isEnabled_ = on;
    // OnPointerPress ignores a disabled button, the release included, so a held one is let go
    // here.
    if (!on && pressed_) {
        transform()->SetLocalScale(baseScale_);
        pressed_ = false;
    }
    Apply();
}

void UIButton::Apply() {
    if (!tweenTarget) return;
    if (!isEnabled_)
        tweenTarget->stateTint = disabledTint;
    else if (pressed_)
        tweenTarget->stateTint = pressedTint;
    else if (hover_)
        tweenTarget->stateTint = hoverTint;
    else
        tweenTarget->stateTint = Color::White();
}

void UIButton::OnPointerPress(bool pressed, const UIPointer&) {
    if (!isEnabled_) return;
    if (pressed && !pressed_) {
        baseScale_ = transform()->localScale();
        if (pressScale != 1.0f) transform()->SetLocalScale(baseScale_ * pressScale);
    } else if (!pressed && pressed_) {
        transform()->SetLocalScale(baseScale_);
    }
    pressed_ = pressed;
    Apply();
}

void UIButton::OnPointerClick(const UIPointer&) {
    if (!isEnabled_) return;
    auto callbacks = onClick;  // a callback may change the list
    for (auto& fn : callbacks) {
        if (fn) fn();
    }
}

void UIButton::OnPointerHover(bool over) {
    hover_ = over;
    Apply();
}

// ---- scroll area ----

void UIScrollArea::Awake() {
    auto* panel = GetComponent<UIPanel>();
    if (!panel) panel = gameObject()->AddComponent<UIPanel>();
    panel->clipping = true;
    panel->clipSize = viewSize;
    auto* touch = GetComponent<UITouchArea>();
    if (!touch) touch = gameObject()->AddComponent<UITouchArea>();
    touch->size = viewSize;
}

// Finds the content and reads its resting position once; offsets are measured from there. offset()
// is const and does neither, so the methods that move the content call this first.
Transform* UIScrollArea::Content() {
    if (!content && transform()->childCount() > 0) content = transform()->GetChild(0);
    if (content && !startKnown_) {
        contentStart_ = content->localPosition();
        startKnown_ = true;
    }
    return content;
}

float UIScrollArea::maxOffset() const {
    float view = movement == Movement::Vertical ? viewSize.y : viewSize.x;
    return std::max(0.0f, contentLength - view);
}

// Positive is further along the content: a vertical one moves up (start y 150, now 200: offset
// 50), a horizontal one moves left, hence the opposite signs.
float UIScrollArea::offset() const {
    if (!content) return 0.0f;
    Vector3 p = content->localPosition();
    return movement == Movement::Vertical ? p.y - contentStart_.y : contentStart_.x - p.x;
}

void UIScrollArea::SetOffset(float v) {
    Transform* c = Content();
    if (!c) return;
    Vector3 p = c->localPosition();
    if (movement == Movement::Vertical)
        p.y = contentStart_.y + v;
    else
        p.x = contentStart_.x - v;
    c->SetLocalPosition(p);
}

float UIScrollArea::normalizedPosition() const {
    float m = maxOffset();
    return m > 0.0f ? mathf::Clamp01(offset() / m) : 0.0f;
}

void UIScrollArea::SetNormalizedPosition(float t) {
    Content();
    velocity_ = 0.0f;
    // -1 means no target; Update follows whatever is zero or more.
    targetOffset_ = -1.0f;
    SetOffset(mathf::Clamp01(t) * maxOffset());
}

void UIScrollArea::ScrollTo(float target, float seconds) {
    Content();
    targetOffset_ = std::clamp(target, 0.0f, maxOffset());
    // Constant speed: from 100 to 400 in 0.25 s is 1200 units per second. With no time given, the
    // speed is so high that the next moving update arrives.
    targetSpeed_ = seconds > 0.0f ? std::fabs(targetOffset_ - offset()) / seconds : 1e9f;
    velocity_ = 0.0f;
}

void UIScrollArea::OnPointerPress(bool pressed, const UIPointer&) {
    Content();
    // Pressing stops content that is still gliding. Releasing leaves velocity_ alone, so a flick
    // glides on from Update.
    held_ = pressed;
    if (pressed) {
        velocity_ = 0.0f;
        targetOffset_ = -1.0f;
    }
}

void UIScrollArea::OnPointerDrag(const UIPointer& p) {
    Content();
    held_ = true;
    float d = movement == Movement::Vertical ? p.delta.y : -p.delta.x;
    float o = offset();
    // Past either end the content follows at half the pointer's pace.
    if (o < 0.0f || o > maxOffset()) d *= 0.5f;
    SetOffset(o + d);
    // At least a millisecond, so a zero frame time cannot divide to infinity. Averaging with the
    // old speed evens out jerky frames: a steady 600 units per second reads 300, 450, 525.
    float dt = std::max(Time::frameDeltaTime(), 1e-3f);
    velocity_ = velocity_ * 0.5f + (d / dt) * 0.5f;
}

void UIScrollArea::OnPointerDragEnd(const UIPointer&) {
    held_ = false;
}

bool UIScrollArea::OnPointerScroll(const Vector2& notches) {
    if (held_ || maxOffset() <= 0.0f) return false;
    Content();
    // Rolling toward the player (y < 0) goes on down a list or along a strip; sideways wheels
    // and trackpads move a strip directly. Notches that come quickly add up on the target.
    const float along = movement == Movement::Vertical ? -notches.y : notches.x - notches.y;
    // Two quick notches from 0 aim at 160, then 320, though the content has not yet reached 160.
    const float from = targetOffset_ >= 0.0f ? targetOffset_ : offset();
    ScrollTo(from + along * wheelStep, 0.15f);
    return true;
}

void UIScrollArea::Update() {
    if (auto* panel = GetComponent<UIPanel>()) panel->clipSize = viewSize;
    if (auto* touch = GetComponent<UITouchArea>()) touch->size = viewSize;
    // While held, the pointer alone moves the content. Otherwise a target goes first, then the
    // spring back, then momentum, one per frame.
    if (!Content() || held_) return;
    float dt = Time::deltaTime();
    float o = offset(), m = maxOffset();
    if (targetOffset_ >= 0.0f) {
        SetOffset(mathf::MoveTowards(o, targetOffset_, targetSpeed_ * dt));
        if (std::fabs(offset() - targetOffset_) < 0.01f) targetOffset_ = -1.0f;
        return;
    }
    if (o < 0.0f || o > m) {
        float edge = o < 0.0f ? 0.0f : m;
        // Covers a share of the remaining way: 0.2 of it at 60 frames a second, so -50 becomes
        // -40, then -32. The cap at 1 keeps a long frame from jumping past the edge.
        float next = o + (edge - o) * std::min(1.0f, 12.0f * dt);
        if (std::fabs(next - edge) < 0.05f) next = edge;
        SetOffset(next);
        velocity_ = 0.0f;
        return;
    }
    if (std::fabs(velocity_) > 1.0f) {
        SetOffset(o + velocity_ * dt);
        // Exponential decay slows the glide alike at any frame rate; with damping 6 a speed of 600
        // runs on for about 100 units. Below 1 unit per second it stops.
        velocity_ *= std::exp(-momentumDamping * dt);
    } else {
        velocity_ = 0.0f;
    }
}

// ---- slider ----

void UISlider::SetValue(float v) {
    v = mathf::Clamp01(v);
    if (v == value_) return;
    value_ = v;
    if (onValueChanged) onValueChanged(v);
}

float UISlider::BarLength() const {
    if (length > 0.0f) return length;
    if (auto* t = GetComponent<UITouchArea>()) {
        Vector2 mn, mx;
        t->LocalRect(mn, mx);
        if (mx.x > mn.x) return mx.x - mn.x;
    }
    if (auto* w = GetComponent<UIWidget>()) return w->size.x;
    return 100.0f;
}

void UISlider::FromPointer(const UIPointer& p) {
    // Pointers report design units; the slider's object lives in the same space.
    Vector3 local = transform()->InverseTransformPoint(Vector3(p.position, 0.0f));
    float len = BarLength();
    // The bar is centred on the object: on a length of 200, local x -50 gives 0.25. Positions
    // beyond the ends are clamped by SetValue.
    SetValue(local.x / len + 0.5f);
}

void UISlider::OnPointerPress(bool pressed, const UIPointer& p) {
    if (pressed) FromPointer(p);
}

void UISlider::OnPointerDrag(const UIPointer& p) {
    FromPointer(p);
}

// Reads value_ every frame, so SetValue need not touch the parts. The thumb's place is the inverse
// of FromPointer: 0.25 of 200 puts it at -50.
void UISlider::LateUpdate() {
    if (foreground) {
        foreground->type = UISprite::Type::Filled;
        foreground->fillDirection = UISprite::FillDirection::Horizontal;
        foreground->fillAmount = value_;
    }
    if (thumb) {
        Vector3 p = thumb->localPosition();
        p.x = (value_ - 0.5f) * BarLength();
        thumb->SetLocalPosition(p);
    }
}

// ---- progress bar ----

void UIProgressBar::SetValue(float v) {
    value_ = mathf::Clamp01(v);
    if (foreground) {
        if (foreground->type == UISprite::Type::Filled) {
            foreground->fillAmount = value_;
        } else {
            // The full width is read once, before it is overwritten; -1 marks it as not yet read.
            // Scaling the current width instead would leave a bar cut from 200 to 100 unable to
            // grow back.
            if (fullWidth_ < 0.0f) fullWidth_ = foreground->size.x;
            foreground->size.x = fullWidth_ * value_;
        }
    }
    if (onChange) onChange(value_);
}

// ---- anchor ----

void UIAnchor::Apply() {
    float hw = Screen::designWidth() * 0.5f, hh = Screen::kDesignHeight * 0.5f;
    Vector2 p(0.0f);
    switch (side) {
        case Side::Center:
            break;
        case Side::Left:
            p = {-hw, 0};
            break;
        case Side::Right:
            p = {hw, 0};
            break;
        case Side::Top:
            p = {0, hh};
            break;
        case Side::Bottom:
            p = {0, -hh};
            break;
        case Side::TopLeft:
            p = {-hw, hh};
            break;
        case Side::TopRight:
            p = {hw, hh};
            break;
        case Side::BottomLeft:
            p = {-hw, -hh};
            break;
        case Side::BottomRight:
            p = {hw, -hh};
            break;
    }
    Vector3 cur = transform()->localPosition();
    transform()->SetLocalPosition(Vector3(p + offset, cur.z));
}

void UIWindowFill::Apply() {
    auto* widget = GetComponent<UIWidget>();
    if (!widget) return;
    // Taken once, before the size is overwritten. Read again each time, the widget could grow but
    // never shrink back.
    if (madeSize_.x < 0.0f) madeSize_ = widget->size;
    const Vector2 lo = Screen::windowMin() - margin, hi = Screen::windowMax() + margin;
    // The window in the parent's space: boxes are scaled to fit and slide in.
    Transform* t = transform();
    const Transform* parent = t->parent();
    const Vector3 scale = t->lossyScale();
    // A box scaled to almost nothing would divide by zero below; the last fit stays until it
    // opens.
    if (std::abs(scale.x) < 1e-4f || std::abs(scale.y) < 1e-4f) return;
    const Vector3 centre(Vector2(lo + hi) * 0.5f, 0.0f);
    const Vector3 at = parent ? parent->InverseTransformPoint(centre) : centre;
    t->SetLocalPosition(Vector3(at.x, at.y, t->localPosition().z));
    widget->pivot = {0.5f, 0.5f};
    // World lengths become local ones: a window 1400 wide under scale 0.5 needs a size of 2800.
    widget->size = glm::max(madeSize_, (hi - lo) / glm::abs(Vector2(scale)));
}

// ---- UI camera ----

namespace {
std::vector<UICamera*>& CameraRegistry() {
    // Never destroyed: objects may still unregister while the program exits.
    static auto* list = new std::vector<UICamera*>();
    return *list;
}
}  // namespace

void UICamera::OnEnable() {
    UISystem::EnsureStarted();
    if (std::find(CameraRegistry().begin(), CameraRegistry().end(), this) == CameraRegistry().end())
        CameraRegistry().push_back(this);
}
void UICamera::OnDisable() {
    std::erase(CameraRegistry(), this);
}
// Covers a camera destroyed without OnDisable, which would leave a dangling pointer; erasing an
// absent one does nothing.
UICamera::~UICamera() {
    std::erase(CameraRegistry(), this);
}
const std::vector<UICamera*>& UICamera::All() {
    return CameraRegistry();
}

}  // namespace engine
