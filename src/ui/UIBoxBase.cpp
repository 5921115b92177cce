/*
 * Opens and closes a box through its optional tween, and passes module changes on to the current
 * manager when there is one.
 */
#include "ui/UIBoxBase.h"

#include "engine/ui/UIControls.h"
#include "ui/PublicSceneObject.h"
#include "ui/UIBoxTween.h"
#include "ui/UIModuleManager.h"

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
    if (auto* tween = GetComponent<UIBoxTween>()) tween->ShowUIBoxTween();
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
