// The race scene: the track, the player's car and four opponent cars, the race managers, the
// chase camera and the race boxes.
//
//   Manager/        RoadPathManager, GameController (+ GameData, TimeManager), CarManager,
//                   CreatePropManager, CreateOpponetCarManager, SceneParticleController,
//                   DropItemManage, MissionBoard
//   Car/            PlayerCar, OpponentCar0..3 (slots at offsets -18, -9, 9, 18)
//   AllCamera/      MainCamera (CarCameraFollow) with the speed-line and lightning effects
//   GameUI/         GameUIManager with its canvases (the race boxes come from templates)
#include <string>

#include "content/ContentTemplates.h"
#include "content/Effects.h"
#include "content/items/ItemTemplates.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "items/CreatePropManager.h"
#include "items/DropItemManage.h"
#include "items/ItemTemplatesCollection.h"
#include "items/PropControl.h"
#include "items/SceneParticleController.h"
#include "progress/MissionBoard.h"
#include "progress/PlayerData.h"
#include "progress/RaceChoice.h"
#include "progress/RaceTutorial.h"
#include "race/CarCameraFollow.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/CreateOpponetCarManager.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "race/OpponenetCarControl.h"
#include "race/PlayerCarControl.h"
#include "race/RaceLayers.h"
#include "race/RaceSetup.h"
#include "race/RacerObject.h"
#include "race/RoadPathManager.h"
#include "race/TimeManager.h"
#include "scenes/Scenes.h"
#include "scenes/UICameras.h"
#include "services/RaceAnalytics.h"
#include "ui/GameUIManager.h"
#include "ui/PropTips.h"
#include "ui/UIBoxTemplates.h"

using engine::GameObject;

void BuildGameScene() {
    // The race follows the player's choices as the record holds them when the scene is made.
    RaceSetup::Current() = RaceSetupFromRecord(PlayerData::Instance());
    GameObject* manager = GameObject::Create("Manager");
    engine::Transform* m = manager->transform();
    RoadPathManager::Settings track;
    track.isTest = false;
    GameObject::Create("RoadPathManager", m)->AddComponent<RoadPathManager>(track);
    GameObject* flow = GameObject::Create("GameController", m);
    flow->AddComponent<GameData>();
    flow->AddComponent<TimeManager>();
    flow->AddComponent<GameController>();
    flow->AddComponent<RaceAnalytics>();
    GameObject::Create("MissionBoard", m)->AddComponent<MissionBoard>();
    GameObject::Create("RaceTutorial", m)->AddComponent<RaceTutorial>();
    GameObject::Create("SceneParticleController", m)->AddComponent<SceneParticleController>();
    GameObject::Create("DropItemManage", m)->AddComponent<DropItemManage>();
    GameObject::Create("CreatePropManager", m)->AddComponent<CreatePropManager>();
    GameObject::Create("CreateOpponetCarManager", m)->AddComponent<CreateOpponetCarManager>();
    // The item pool and the templates configured for it.
    engine::PoolManager::Pools("ItemPool")
        .gameObject()
        ->AddComponent<ItemTemplatesCollection>()
        ->templateNames = ItemPoolTemplateNames();

    GameObject* cars = GameObject::Create("Car");
    GameObject* player = MakeRacer("PlayerCar", cars->transform(), CarType::PlayerCar);
    player->AddComponent<PlayerCarControl>();
    AddMagnetCheck(player);

    auto* race = GameObject::Create("CarManager", m)->AddComponent<CarManager>();
    race->playerCarTrans = player;
    for (int slot = 0; slot < 4; ++slot) {
        GameObject* opponent =
            MakeRacer("OpponentCar" + std::to_string(slot), cars->transform(), CarType::OpponentCar);
        opponent->GetComponent<CarMove>()->xOffset = CarManager::kOpponentSlotOffsets[slot];
        opponent->AddComponent<OpponenetCarControl>();
        race->opponentCarTrans.emplace_back(opponent);
    }

    GameObject* cameras = GameObject::Create("AllCamera");
    GameObject* mainCamera = GameObject::Create("MainCamera", cameras->transform());
    auto* follow = mainCamera->AddComponent<CarCameraFollow>();
    // The view of the race, and the UI cameras over it (HUD, then two tiers of dialogs).
    mainCamera->SetTag("MainCamera");
    auto* view = mainCamera->AddComponent<engine::Camera>();
    view->fieldOfView = 60.0f;
    view->nearClipPlane = 0.5f;
    view->farClipPlane = 900.0f;
    view->cullingMask = ~(RaceLayers::kUIMask);
    BuildUICameras(cameras->transform());
    GameObject* speedLines = GameObject::Create("SpeedUpEffect", mainCamera->transform());
    speedLines->SetActive(false);
    GameObject* lightning = GameObject::Create("LightingEffect", mainCamera->transform());
    lightning->SetActive(false);
    content::DecorateCameraEffects(speedLines, lightning);
    follow->SpeedUpEffectGO = speedLines;
    follow->LightingEffectGO = lightning;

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
}

void RegisterScenes() {
    RaceLayers::Register();
    content::RegisterTemplates();
    // The track's things with their logic, volumes and looks (replacing any plain models).
    RegisterItemTemplates();
    RegisterUIBoxes();
    engine::SceneManager::Register("UIScene", [](engine::SceneBuild&) { BuildMenuScene(); });
    engine::SceneManager::Register("GameScene", [](engine::SceneBuild&) { BuildGameScene(); });
}
