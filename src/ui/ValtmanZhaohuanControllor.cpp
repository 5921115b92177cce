/*
 * Builds and runs the box that sells one racer for coins, jewels or cards. InitData must come
 * before a purchase: it picks the kind, reads its price and aims the carousel. Update then shows
 * the 3D character while this box is the visible one. A press on the buy button checks ownership,
 * pays, closes the box and records the racer at level 1. If the payment does not go through at
 * once, the same purchase step is handed over as a retry.
 */
#include "ui/ValtmanZhaohuanControllor.h"

#include <exception>

#include "data/IDTool.h"
#include "data/ModelData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "progress/PlayerData.h"
#include "services/GAManager.h"
#include "ui/ActorCameraController1.h"
#include "ui/CharacterCarousel.h"
#include "ui/MenuCommon.h"
#include "ui/ToolController.h"
#include "ui/UIBoxTween.h"
#include "ui/UIKit.h"
#include "ui/UIModuleManager.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr engine::Vector2 kPanelSize{680, 440};
/// The character under the portrait: its place in the panel, the box it fits and its largest scale.
const Vector3 kModelPos{66, -10, 0};
constexpr engine::Vector2 kModelBox{300, 180};
constexpr float kModelScale = 40.0f;
/// Above the third dialog tier's camera, where this box is drawn.
constexpr float kActorDepth = 3.5f;

}  // namespace

void BuildValtmanZhaohuan(GameObject* root) {
    // The component is made before the widgets because the button callbacks below capture its
    // pointer.
    auto* box = root->AddComponent<ValtmanZhaohuanControllor>();
    box->carousel = root->AddComponent<CharacterCarousel>();
    box->carousel->playVoices = false;
    auto* tween = root->AddComponent<UIBoxTween>();
    tween->ShowTweenMode = _ShowTweenMode::Enlarge;
    tween->HideTweenMode = _HideTweenMode::Shrink;
    Transform* panel = uikit::Panel(root->transform(), kPanelSize, "New racer");
    uikit::CloseButton(panel, {kPanelSize.x * 0.5f - 10.0f, kPanelSize.y * 0.5f - 10.0f},
                       [box] { box->CloseButtonOnClick(); });
    uikit::Label(panel, "TextInfo", "", 40, {0, 150}, uikit::kTextGold);
    uikit::Sprite(panel, "ImageValtIcon", "role_icon_2", {-190, 10}, {200, 200});
    // An empty node at the model's place; the carousel fits the character into the box around it.
    // Only x and y of the position are used here.
    GameObject* stage = uikit::Node(panel, "ModelStage", {kModelPos.x, kModelPos.y});
    box->carousel->StandInBox(stage->transform(), kModelBox, kModelScale);
    uikit::TextBlock(panel, "TextHint", "Own this racer to drive it in every mode.", 24, {0, -118},
                     {600, 40});
    engine::UIButton* buy = uikit::Button(panel, "ZhaohuanBtn", uikit::kGreen, {0, -178}, {300, 80}, "", 30,
                                          [box] { box->ZhaohuanButtonOnClick(); });
    // Builds the price groups inside the button; InitData later fills them with the currency and
    // amount.
    menu::BuildPriceGroups(buy->transform(), 300, "Call");
}

void ValtmanZhaohuanControllor::InitData(int id) {
    // Reduces the id to level 0 of its kind, so 503 becomes 500. The purchase relies on this: it
    // adds 1 to reach level 1.
    modelId = IDTool::MakeModelId(IDTool::GetModelType(id), 0);
    modelType = IDTool::GetModelType(modelId);
    ModelData& models = ModelData::Instance();
    Transform* panel = transform()->Find("Panel");
    // A lookup that throws is logged and ends this block early; the carousel below is still
    // pointed at the kind.
    try {
        sValtmanName = models.GetName(modelId);
        sCostType = models.GetZhaohuanCostType(modelId);
        iCostPrice = models.GetZhaohuanCost(modelId);
        uikit::SetText(panel, "TextInfo", "Call " + sValtmanName);
        if (Transform* icon = panel->Find("ImageValtIcon")) {
            icon->gameObject()->GetComponent<engine::UISprite>()->SetSpriteName(models.GetRoleIcon(modelId));
            // The scale is written for both cases since the box serves one kind after another: 500
            // shrinks to 0.6 and the next kind must return to 1.
            icon->SetLocalScale(Vector3(modelId == 500 ? 0.6f : 1.0f));
        }
        menu::SetPriceGroups(panel->Find("ZhaohuanBtn"), sCostType, iCostPrice);
    } catch (const std::exception& e) {
        engine::Log::Errorf("summon of model {}: {}", modelId, e.what());
    }
    carousel->InitData();
    // The carousel counts from 0 and kinds from 1, so kind 2 is index 1.
    carousel->SetModelIndex(modelType - 1);
}

void ValtmanZhaohuanControllor::Show() {
    UIBoxBase::Show();
    // Its button shows the summon's own price, so only the title, hint and close come from the
    // configuration.
    menu::StyleOffer(transform(), PayType::ValtZhaohuan, "Panel/TextHint", "", {});
}

// Checked each frame, because another box can open over this one: the character then disappears,
// and the camera depth is left alone until this box is visible again.
void ValtmanZhaohuanControllor::Update() {
    const UIModuleManager* manager = UIModuleManager::Current();
    const bool top = manager && manager->VisibleBoxType() == UISceneModuleType::ValtmanZhaohuan;
    if (top) ActorCameraController1::Ensure()->SetCameraDepth(kActorDepth);
    carousel->ShowModels(top);
}

void ValtmanZhaohuanControllor::ZhaohuanButtonOnClick() {
    menu::PlayClick();
    ZhaohuanValtman();
}

void ValtmanZhaohuanControllor::ZhaohuanValtman() {
    menu::PlayClick();
    // Level 0 marks a kind as not yet bought; another level ends the purchase before any payment.
    if (IDTool::GetModelLevel(modelId) != 0) return;
    const int kind = modelType;
    // A retry can arrive after the kind was gained some other way, so ownership is compared by
    // kind, whatever the level: owning 203 blocks buying 200.
    for (int owned : PlayerData::Instance().GetModelState()) {
        if (IDTool::GetModelType(owned) == kind) return;  // owned meanwhile
    }
    // The retry may run after the box is destroyed, so it holds a reference that it tests, rather
    // than a bare `this`. It starts again from the top and repeats the checks above.
    auto retry = [ref = engine::Ref<ValtmanZhaohuanControllor>(this)] {
        if (ref) ref->ZhaohuanValtman();
    };
    // False means nothing was paid yet: the box stays open and no racer is given.
    if (!ToolController::PayForStep(sCostType, iCostPrice, retry)) return;
    Hide();
    // From level 0 to level 1 of the kind: 200 is stored as 201.
    PlayerData::Instance().UpdateModelState(modelId + 1);
    GAManager::CallEvent(GA_EventType::buyRole, sValtmanName);
}

void ValtmanZhaohuanControllor::Hide() {
    carousel->ShowModels(false);
    UIBoxBase::Hide();
    HideModule();
}

void ValtmanZhaohuanControllor::Back() {
    menu::PlayClose();
    Hide();
}

void ValtmanZhaohuanControllor::CloseButtonOnClick() {
    menu::PlayClose();
    Hide();
}

engine::UIButton* ValtmanZhaohuanControllor::DefaultFocus() {
    // The path must match the button name given in the builder.
    return uikit::FindButton(transform(), "Panel/ZhaohuanBtn");
}
