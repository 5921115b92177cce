#include "ui/RaceBoxes.h"

#include <exception>

#include "data/PropConfigData.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "items/PropType.h"
#include "ui/GamePlayerUIControllor.h"
#include "ui/GameRankControler.h"
#include "ui/GameRebornControllor.h"
#include "ui/GameSkillControl.h"
#include "ui/HintInGameControllor.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIItemData.h"
#include "ui/UIKit.h"

using engine::GameObject;
using M = UISceneModuleType;

namespace {

void BuildHud(GameObject* root) {
    auto* hud = root->AddComponent<GamePlayerUIControllor>();
    auto* shieldButton = GameObject::Create("ShieldItemData", root->transform())->AddComponent<UIItemData>();
    shieldButton->SkillType = ItemType::ProtectShield;
    try {
        shieldButton->skillTime = PropConfigData::Instance().GetSkillTime(static_cast<int>(PropType::Shield));
    } catch (const std::exception&) {
        shieldButton->skillTime = 0.0f;
    }
    hud->ShieldItemData = shieldButton;
    if (engine::Templates::Has("InkSprite")) {
        if (GameObject* ink = engine::Templates::Instantiate("InkSprite", root->transform())) {
            ink->SetActive(false);
            hud->inkSprite = ink;
        }
    }
}

}  // namespace

void RegisterRaceBoxes() {
    uikit::RegisterBox(M::GamePlayerUI, BuildHud);
    uikit::RegisterBox(M::GameSkill, [](GameObject* root) { root->AddComponent<GameSkillControl>(); });
    uikit::RegisterBox(M::HintInGame, [](GameObject* root) { root->AddComponent<HintInGameControllor>(); });
    uikit::RegisterBox(M::GameRank, [](GameObject* root) { root->AddComponent<GameRankControler>(); });
    uikit::RegisterBox(M::GameReborn, [](GameObject* root) { root->AddComponent<GameRebornControllor>(); });
    uikit::RegisterBox(M::UIGuide, [](GameObject* root) { root->AddComponent<UIGuideControllor>(); });
}
