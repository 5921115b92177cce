#include "ui/DialogBox.h"

#include "data/GlobalConst.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "ui/UIKit.h"
#include "ui/UILayers.h"

engine::GameObject* DialogBox::Build(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("DialogBox", parent);
    root->AddComponent<engine::UIPanel>()->sortingOrder = UILayers::SortingOrderOf(UILayers::kGuide) + 10;
    engine::UIButton* bg =
        uikit::Button(root->transform(), "BgImageBtn", uikit::kGrey, {0, 0}, {640, 110}, "");
    bg->pressScale = 1.0f;
    engine::UILabel* text = uikit::TextBlock(bg->transform(), "TextInfo", "", 34, {0, 2}, {600, 90});
    auto* box = root->AddComponent<DialogBox>();
    box->goBgImageBtn = bg->gameObject();
    box->TextInfo = text;
    bg->AddOnClick([ref = engine::Ref<DialogBox>(box)] {
        if (ref) ref->OnButtonClick();
    });
    // Above every tier, and tappable whatever tier is in force: its own touches are the only
    // ones it takes.
    root->SetLayerRecursively(UILayers::kGuide);
    return root;
}

void DialogBox::Init() {
    transform()->SetLocalPosition(GlobalConst::RightHidePos);
    gameObject()->SetActive(false);
}

void DialogBox::ShowDialog(const std::string& text, float time) {
    gameObject()->SetActive(true);
    if (TextInfo) TextInfo->SetText(text);
    transform()->SetLocalPosition({0, 0, 0});
    TimeHideTime = time;
    StopCoroutine("TimeHide");
    StartCoroutine(TimeHide(), "TimeHide");
}

engine::Routine DialogBox::TimeHide() {
    while (true) {
        co_await engine::NextFrame();
        // The clock runs while the race is paused too: most notices come up over a paused race
        // (an offer, the revive box), whose tier would not let a tap reach the notice.
        TimeHideTime -= engine::Time::deltaTime();
        if (TimeHideTime <= 0.0f) break;
    }
    Hide();
}

void DialogBox::Hide() {
    gameObject()->SetActive(false);
}

void DialogBox::OnButtonClick() {
    StopCoroutine("TimeHide");
    engine::Tweens::KillByTag("DialogAni");
    Hide();
}
