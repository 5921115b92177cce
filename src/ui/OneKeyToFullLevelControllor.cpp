/*
 * Offers a single purchase that takes one racer to its top level, built on the shared offer box.
 * The builder takes the offer layout without item slots, hides its pack and puts a racer row in
 * that place. InitData picks the racer before the box is shown, because PayOfferBox::Show calls
 * Refresh, which reads modelId and maxLevel. The same modelId goes along with the purchase through
 * GrantModel.
 */
#include "ui/OneKeyToFullLevelControllor.h"

#include <exception>

#include "data/IDTool.h"
#include "data/ModelData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/UISprite.h"
#include "ui/UIKit.h"

using engine::Transform;

void BuildOneKeyToFullLevel(engine::GameObject* root) {
    BuildOfferLayout(root, {.panel = {660, 520}, .itemSlots = 0});
    Transform* panel = uikit::Find(root->transform(), "Panel");
    // Zero item slots make BuildOfferLayout create the Pack node, so this lookup finds it. The
    // node stays in the tree, hidden, and the racer row takes its room.
    uikit::Find(panel, "Pack")->gameObject()->SetActive(false);
    // The racer where an offer shows its pack: portrait, name and the level it reaches.
    Transform* racer = uikit::Node(panel, "Racer", {0, 96})->transform();
    uikit::Sprite(racer, "PlayerIcon", "player_icon_1", {-120, 0}, {150, 150});
    uikit::Label(racer, "NameText", "", 36, {70, 24}, uikit::kTextGold);
    uikit::Label(racer, "LevelText", "", 28, {70, -24});
    root->AddComponent<OneKeyToFullLevelControllor>();
}

OneKeyToFullLevelControllor::OneKeyToFullLevelControllor() {
    payType = PayType::OneKey2FullLV;
    eventType = CollectInfoEvent::EventType::Gift_OneKeyFullLevel;
}

void OneKeyToFullLevelControllor::InitData(int id) {
    modelId = id;
    modelType = IDTool::GetModelType(id);
    try {
        // A failed lookup is logged and leaves maxLevel at the value it had.
        maxLevel = ModelData::Instance().GetMaxLevel(id);
    } catch (const std::exception& e) {
        engine::Log::Errorf("one-step offer of model {}: {}", id, e.what());
    }
}

void OneKeyToFullLevelControllor::Refresh() {
    PayOfferBox::Refresh();
    Transform* racer = uikit::Find(transform(), "Panel/Racer");
    if (Transform* pack = uikit::Find(transform(), "Panel/Pack")) pack->gameObject()->SetActive(false);
    try {
        ModelData& models = ModelData::Instance();
        uikit::SetText(racer, "NameText", models.GetName(modelId));
        // A racer of level 1 with a top level of 5 reads "Lvl1 -> Lvl5".
        uikit::SetText(
            racer, "LevelText",
            "Lvl" + std::to_string(IDTool::GetModelLevel(modelId)) + " -> Lvl" + std::to_string(maxLevel));
        if (Transform* icon = uikit::Find(racer, "PlayerIcon"))
            icon->gameObject()->GetComponent<engine::UISprite>()->SetSpriteName(
                models.GetPlayerIcon(modelId));
    } catch (const std::exception& e) {
        engine::Log::Errorf("one-step offer of model {}: {}", modelId, e.what());
    }
}

void OneKeyToFullLevelControllor::Show() {
    PayOfferBox::Show();
    bOneKeyToFullLevelBoxIsHidden = false;
}

void OneKeyToFullLevelControllor::Hide() {
    PayOfferBox::Hide();
    // Set even when the base returns early because the box was not open.
    bOneKeyToFullLevelBoxIsHidden = true;
}

engine::UIButton* OneKeyToFullLevelControllor::DefaultFocus() {
    return buyBtn;
}
