#include "ui/ValtmanFamilyControllor.h"

#include <algorithm>
#include <exception>

#include "audio/AudioManger.h"
#include "data/IDTool.h"
#include "data/ModelData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "progress/PlayerData.h"
#include "services/PayBuildPayManage.h"
#include "services/PayType.h"
#include "ui/MainInterfaceControllor.h"
#include "ui/MenuCommon.h"
#include "ui/UIBoxTween.h"
#include "ui/UIKit.h"

using engine::Transform;

namespace {

/// The kinds the pack brings (kind 1 is every player's first).
constexpr int kFirstKind = 2, kLastKind = 5;
constexpr engine::Vector2 kPanelSize{720, 440};

}  // namespace

void BuildValtmanFamily(engine::GameObject* root) {
    auto* box = root->AddComponent<ValtmanFamilyControllor>();
    auto* tween = root->AddComponent<UIBoxTween>();
    tween->ShowTweenMode = _ShowTweenMode::Enlarge;
    tween->HideTweenMode = _HideTweenMode::Shrink;
    Transform* panel = uikit::Panel(root->transform(), kPanelSize, "All racers pack");
    uikit::CloseButton(panel, {kPanelSize.x * 0.5f - 10.0f, kPanelSize.y * 0.5f - 10.0f},
                       [box] { box->CloseOnClick(); });
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
        const float x = -237.0f + (kind - kFirstKind) * 158.0f;
        uikit::Sprite(panel, "Portrait" + std::to_string(kind), "player_icon_" + std::to_string(kind),
                      {x, 60}, {130, 130});
        uikit::Label(panel, "Name" + std::to_string(kind), "", 24, {x, -22});
    }
    uikit::TextBlock(panel, "DescText", "Every racer you don't have yet joins your team at once.", 26,
                     {0, -82}, {620, 44}, uikit::kTextGold);
    uikit::Button(panel, "BuyBtn", uikit::kGreen, {110, -158}, {260, 80}, "Buy", 36,
                  [box] { box->BuyOnClick(); });
    uikit::Button(panel, "CancelBtn", uikit::kGrey, {-170, -158}, {220, 80}, "No thanks", 28,
                  [box] { box->CancleOnClick(); });
}

void ValtmanFamilyControllor::Show() {
    UIBoxBase::Show();
    Transform* panel = transform()->Find("Panel");
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
        try {
            uikit::SetText(panel, "Name" + std::to_string(kind),
                           ModelData::Instance().GetName(IDTool::MakeModelId(kind, 1)));
        } catch (const std::exception&) {
        }
    }
    menu::StyleOffer(transform(), PayType::CharactersGift, "Panel/DescText", "Panel/BuyBtn",
                     [ref = engine::Ref<ValtmanFamilyControllor>(this)](bool show) {
                         if (ref) ref->SetCancelBt(show);
                     });
    AudioManger::Instance()->PlaySound(SoundName::ValtmanXiongdi);
}

void ValtmanFamilyControllor::SetCancelBt(bool show) {
    if (Transform* b = transform()->Find("Panel/CancelBtn")) b->gameObject()->SetActive(show);
    if (Transform* buy = transform()->Find("Panel/BuyBtn"))
        buy->SetLocalPosition(engine::Vector3(show ? 110.0f : 0.0f, -158.0f, 0.0f));
}

void ValtmanFamilyControllor::BuyOnClick() {
    menu::PlayClick();
    PayBuildPayManage::Instance().Pay(
        static_cast<int>(PayType::CharactersGift),
        [ref = engine::Ref<ValtmanFamilyControllor>(this)](const std::string& result) {
            if (ref) ref->PayCallBack(result);
        });
}

void ValtmanFamilyControllor::PayCallBack(const std::string& result) {
    if (result != "Success") return;
    Hide();
    PlayerData& record = PlayerData::Instance();
    record.SetValtBrotherState(true);
    const std::vector<int> owned = record.GetModelState();
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
        const bool has = std::any_of(owned.begin(), owned.end(),
                                     [kind](int id) { return IDTool::GetModelType(id) == kind; });
        if (!has) record.UpdateModelState(IDTool::MakeModelId(kind, 1));
    }
    if (MainInterfaceControllor* main = MainInterfaceControllor::Instance.get()) main->SetButtonData();
}

void ValtmanFamilyControllor::Hide() {
    AudioManger::Instance()->StopSound(SoundName::ValtmanXiongdi);
    UIBoxBase::Hide();
    HideModule();
}

void ValtmanFamilyControllor::Back() {
    menu::PlayClose();
    Hide();
}

void ValtmanFamilyControllor::CloseOnClick() {
    menu::PlayClose();
    Hide();
}

void ValtmanFamilyControllor::CancleOnClick() {
    menu::PlayClose();
    Hide();
}

engine::UIButton* ValtmanFamilyControllor::DefaultFocus() {
    return uikit::FindButton(transform(), "Panel/BuyBtn");
}
