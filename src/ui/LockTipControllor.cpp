/*
 * Builds the endless mode's notice and fills it for a kind. BuildLockTip leaves the text empty, so
 * InitData has to run before the box is shown; it sets the text and the matching icon. The OK
 * button, the cross and the back key differ only in their click sound: they all end in Hide, which
 * hides the box and then its module.
 */
#include "ui/LockTipControllor.h"

#include "data/GlobalConst.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/UISprite.h"
#include "ui/MenuCommon.h"
#include "ui/UIBoxTween.h"
#include "ui/UIKit.h"

void BuildLockTip(engine::GameObject* root) {
    auto* box = root->AddComponent<LockTipControllor>();
    auto* tween = root->AddComponent<UIBoxTween>();
    tween->ShowTweenMode = _ShowTweenMode::Enlarge;
    tween->HideTweenMode = _HideTweenMode::Shrink;
    engine::Transform* panel = uikit::Panel(root->transform(), {620, 360}, "Endless mode");
    uikit::Sprite(panel, "Icon", "lock_icon", {0, 66}, {90, 90});
    uikit::TextBlock(panel, "TipText", "", 30, {0, -26}, {540, 100});
    uikit::Button(panel, "OkBtn", uikit::kGreen, {0, -120}, {240, 80}, "OK", 36,
                  [box] { box->CloseOnClick(); });
    uikit::CloseButton(panel, {290, 160}, [box] { box->CloseOnClick(); });
}

std::string LockTipControllor::TipText(int tipKind) {
    // The mode opens when the challenge level reaches UnlockWujinLevel, so the level to clear is
    // the one before it: a threshold of 6 gives "Clear level 5". A threshold of 1 or less would
    // name level 0 or lower, so 1 is shown instead.
    const int last = GlobalConst::UnlockWujinLevel - 1;
    if (tipKind == 1) return "The endless mode is open! Race as far as you can from the main menu.";
    return "Clear level " + std::to_string(last > 0 ? last : 1) + " to open the endless mode.";
}

void LockTipControllor::InitData(int tipKind) {
    kind = tipKind;
    uikit::SetText(transform(), "Panel/TipText", TipText(tipKind));
    if (engine::Transform* icon = transform()->Find("Panel/Icon"))
        icon->gameObject()->GetComponent<engine::UISprite>()->SetSpriteName(tipKind == 1 ? "trophy_icon"
                                                                                         : "lock_icon");
}

void LockTipControllor::Hide() {
    UIBoxBase::Hide();
    HideModule();
}

void LockTipControllor::Back() {
    menu::PlayClick();
    Hide();
}

void LockTipControllor::CloseOnClick() {
    menu::PlayClose();
    Hide();
}

engine::UIButton* LockTipControllor::DefaultFocus() {
    return uikit::FindButton(transform(), "Panel/OkBtn");
}
