#include "ui/UIBoxBase.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/ui/UIControls.h"
#include "ui/PublicSceneObject.h"
#include "ui/UIBoxTween.h"
#include "ui/UIKit.h"
#include "ui/UIModuleManager.h"

namespace {
/// Room a shrunk box keeps from the window's sides (design units).
constexpr float kFitMargin = 20.0f;
}  // namespace

void UIBoxBase::Init() {
    std::vector<engine::UIButton*> buttons;
    gameObject()->GetComponentsInChildren(buttons, true);
    BoxAllButtonList.clear();
    for (engine::UIButton* b : buttons) {
        auto* area = b->GetComponent<engine::UITouchArea>();
        if (area && area->enabled()) BoxAllButtonList.emplace_back(b);
    }
    // The second argument is a bit mask of the box's layer: layer 5 gives 32.
    PublicSceneObject::Instance()->RegisterBoxAllButton(BoxAllButtonList, 1 << gameObject()->layer());
}

void UIBoxBase::Show() {
    gameObject()->SetActive(true);
    // On a window narrower or lower than the box (a phone held upright, a very wide one) the box
    // shrinks to fit, whole. Its size is taken once, at its first showing, as it was laid out
    // (later showings find panels parked where they slid away).
    if (!contentMeasured_) {
        contentMeasured_ = true;
        if (FitsToWindow()) contentSize_ = uikit::ContentSize(transform());
    }
    // (The layouts are made for the design height: a box as tall as it keeps its size.)
    const float fit =
        contentSize_.x > 0.0f
            ? std::min({1.0f, (engine::Screen::designWidth() - 2.0f * kFitMargin) / contentSize_.x,
                        engine::Screen::kDesignHeight / std::max(contentSize_.y, 1.0f)})
            : 1.0f;
    auto* tween = GetComponent<UIBoxTween>();
    if (tween) {
        tween->ShowScale = engine::Vector3(fit, fit, 1.0f);
        tween->ShowUIBoxTween();
    } else if (contentSize_.x > 0.0f) {
        transform()->SetLocalScale(engine::Vector3(fit, fit, 1.0f));
    }
}

void UIBoxBase::Hide() {
    if (auto* tween = GetComponent<UIBoxTween>()) tween->HideUIBoxTween();
}

void UIBoxBase::HideModule() {
    if (UIModuleManager* m = UIModuleManager::Current()) m->HideModule(moduleType());
}

void UIBoxBase::ShowModule(UISceneModuleType t) {
    if (UIModuleManager* m = UIModuleManager::Current()) m->ShowModule(t);
}

void UIBoxBase::HideNow() {
    // The qualified call bypasses overrides, so a Hide() that calls this method does not recurse.
    UIBoxBase::Hide();
    if (!GetComponent<UIBoxTween>()) gameObject()->SetActive(false);
    HideModule();
}
