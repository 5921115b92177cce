// The game's race scene: the race's objects (scenes/RaceScene.h), then what the player sees and
// what the services hear of it.
//
//   Manager/GameController   + RaceAnalytics
//   AllCamera/               + the UI cameras over the race (HUD, then two tiers of dialogs)
//   GameUI/                  GameUIManager with its canvases (the race boxes come from templates),
//                            and the floating item notice
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "scenes/RaceScene.h"
#include "scenes/Scenes.h"
#include "scenes/UICameras.h"
#include "services/RaceAnalytics.h"
#include "ui/GameUIManager.h"
#include "ui/PropTips.h"
#include "ui/ServiceScreens.h"
#include "ui/UIBoxTemplates.h"

using engine::GameObject;

void BuildGameScene() {
    const RaceSceneParts race = BuildRaceScene();
    race.flow->AddComponent<RaceAnalytics>();
    BuildUICameras(race.cameras->transform());

    // The UI: the box manager with its four canvases (the boxes come from their templates once
    // the race starts), and the floating item notice.
    GameObject* ui = GameObject::Create("GameUI");
    auto* boxes = ui->AddComponent<GameUIManager>();
    engine::Transform* u = ui->transform();
    boxes->UICanvas = GameObject::Create("UICanvas", u)->transform();
    boxes->FirstCanvas = GameObject::Create("FirstCanvas", u)->transform();
    boxes->SecondCanvas = GameObject::Create("SecondCanvas", u)->transform();
    boxes->ThirdCanvas = GameObject::Create("ThirdCanvas", u)->transform();
    GameObject::Create("PropTips", u)->AddComponent<PropTips>();
    InstallServiceScreens();
}

void RegisterScenes() {
    RegisterRaceTemplates();
    RegisterUIBoxes();
    engine::SceneManager::Register("UIScene", [](engine::SceneBuild&) { BuildMenuScene(); });
    engine::SceneManager::Register("GameScene", [](engine::SceneBuild&) { BuildGameScene(); });
}
