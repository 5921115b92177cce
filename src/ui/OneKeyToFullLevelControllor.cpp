#include "ui/OneKeyToFullLevelControllor.h"

#include <exception>

#include "data/IDTool.h"
#include "data/ModelData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/UISprite.h"
#include "progress/PlayerData.h"
#include "services/PayBuildPayManage.h"
#include "services/PayType.h"
#include "ui/MenuCommon.h"
#include "ui/UIBoxTween.h"
#include "ui/UIKit.h"

using engine::Transform;

namespace {
constexpr engine::Vector2 kPanelSize{620, 420};
}

void BuildOneKeyToFullLevel(engine::GameObject* root) {
    auto* box = root->AddComponent<OneKeyToFullLevelControllor>();
    auto* tween = root->AddComponent<UIBoxTween>();
    tween->ShowTweenMode = _ShowTweenMode::Enlarge;
    tween->HideTweenMode = _HideTweenMode::Shrink;
    Transform* panel = uikit::Panel(root->transform(), kPanelSize, "Max level at once");
    uikit::CloseButton(panel, {kPanelSize.x * 0.5f - 10.0f, kPanelSize.y * 0.5f - 10.0f},
                       [box] { box->CloseOnClick(); });
    uikit::Sprite(panel, "PlayerIcon", "player_icon_1", {-170, 40}, {150, 150});
    uikit::Label(panel, "NameText", "", 34, {90, 86}, uikit::kTextGold);
    uikit::TextBlock(panel, "DescText", "", 26, {90, 16}, {320, 90});
    uikit::Button(panel, "GetBtn", uikit::kGreen, {110, -138}, {260, 80}, "Get it", 36,
                  [box] { box->GetOnClick(); });
    uikit::Button(panel, "CancelBtn", uikit::kGrey, {-150, -138}, {220, 80}, "Later", 30,
                  [box] { box->CancelOnClick(); });
}

void OneKeyToFullLevelControllor::InitData(int id) {
    modelId = id;
    modelType = IDTool::GetModelType(id);
    try {
        maxLevel = ModelData::Instance().GetMaxLevel(id);
    } catch (const std::exception& e) {
        engine::Log::Errorf("one-step offer of model {}: {}", id, e.what());
    }
}

void OneKeyToFullLevelControllor::Show() {
    UIBoxBase::Show();
    bOneKeyToFullLevelBoxIsHidden = false;
    Transform* panel = transform()->Find("Panel");
    try {
        ModelData& models = ModelData::Instance();
        uikit::SetText(panel, "NameText", models.GetName(modelId));
        uikit::SetText(panel, "DescText",
                       "Straight to level " + std::to_string(maxLevel) + ", every value at its best.");
        if (Transform* icon = panel->Find("PlayerIcon"))
            icon->gameObject()->GetComponent<engine::UISprite>()->SetSpriteName(
                models.GetPlayerIcon(modelId));
    } catch (const std::exception& e) {
        engine::Log::Errorf("one-step offer of model {}: {}", modelId, e.what());
    }
    menu::StyleOffer(transform(), PayType::OneKey2FullLV, "Panel/DescText", "Panel/GetBtn",
                     [ref = engine::Ref<OneKeyToFullLevelControllor>(this)](bool show) {
                         if (ref) ref->SetCancelBt(show);
                     });
}

void OneKeyToFullLevelControllor::SetCancelBt(bool show) {
    if (Transform* b = transform()->Find("Panel/CancelBtn")) b->gameObject()->SetActive(show);
    if (Transform* get = transform()->Find("Panel/GetBtn"))
        get->SetLocalPosition(engine::Vector3(show ? 110.0f : 0.0f, -138.0f, 0.0f));
}

void OneKeyToFullLevelControllor::GetOnClick() {
    menu::PlayClick();
    PayBuildPayManage::Instance().Pay(
        static_cast<int>(PayType::OneKey2FullLV),
        [ref = engine::Ref<OneKeyToFullLevelControllor>(this)](const std::string& result) {
            if (ref) ref->PayCallBack(result);
        });
}

void OneKeyToFullLevelControllor::PayCallBack(const std::string& result) {
    if (result != "Success") return;
    Hide();
    PlayerData& record = PlayerData::Instance();
    record.SetOneKeyToFullLevelGetedState(true);
    record.UpdateModelState(IDTool::MakeModelId(modelType, maxLevel));
}

void OneKeyToFullLevelControllor::Hide() {
    UIBoxBase::Hide();
    HideModule();
    bOneKeyToFullLevelBoxIsHidden = true;
}

void OneKeyToFullLevelControllor::Back() {
    menu::PlayClick();
    Hide();
}

void OneKeyToFullLevelControllor::CloseOnClick() {
    menu::PlayClose();
    Hide();
}

void OneKeyToFullLevelControllor::CancelOnClick() {
    menu::PlayClick();
    Hide();
}

engine::UIButton* OneKeyToFullLevelControllor::DefaultFocus() {
    return uikit::FindButton(transform(), "Panel/GetBtn");
}
