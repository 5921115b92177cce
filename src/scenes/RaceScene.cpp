/*
 * Builds the object tree of a race and registers it, with the templates it needs, under a scene
 * name. The builder first turns the player's record into the current race setup, then makes the
 * managers, the cars and the camera, linking them through plain fields as it goes. Objects wake
 * only after the scene has loaded, so fields set just after a component is added are in place by
 * then. The templates have to be registered before a scene that uses them is built.
 */
#include "scenes/RaceScene.h"

#include <string>

#include "content/ContentTemplates.h"
#include "content/Effects.h"
#include "content/items/ItemTemplates.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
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

using engine::GameObject;

// Returns the flow object and the camera root so that a larger builder can hang its own parts on
// them. The setup is replaced before the first object is made, so nothing built here starts from
// the previous race's choices.
RaceSceneParts BuildRaceScene() {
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

    // Made after the player's car because it is handed that object directly, and before the loop
    // because each opponent is appended to its list.
    auto* race = GameObject::Create("CarManager", m)->AddComponent<CarManager>();
    race->playerCarTrans = player;
    // The slot number ties three things together: the object's name, its sideways offset and its
    // place in the manager's list. Slot 0 gives "OpponentCar0" at -18 and slot 3 gives
    // "OpponentCar3" at 18, so a change to the count needs a matching offset table.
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
    mainCamera->SetTag("MainCamera");
    auto* view = mainCamera->AddComponent<engine::Camera>();
    view->fieldOfView = 60.0f;
    view->nearClipPlane = 0.5f;
    view->farClipPlane = 900.0f;
    // Draws every layer except the UI ones, which would otherwise appear in the 3D view too.
    view->cullingMask = ~(RaceLayers::kUIMask);
    GameObject* speedLines = GameObject::Create("SpeedUpEffect", mainCamera->transform());
    // Both effects start hidden, and the camera's follow component receives them below so it can
    // reach them while they are inactive.
    speedLines->SetActive(false);
    GameObject* lightning = GameObject::Create("LightingEffect", mainCamera->transform());
    lightning->SetActive(false);
    content::DecorateCameraEffects(speedLines, lightning);
    follow->SpeedUpEffectGO = speedLines;
    follow->LightingEffectGO = lightning;
    return {flow, cameras};
}

void RegisterRaceTemplates() {
    RaceLayers::Register();
    content::RegisterTemplates();
    // The track's things with their logic, volumes and looks (replacing any plain models).
    RegisterItemTemplates();
}

void RegisterRaceScene() {
    RegisterRaceTemplates();
    // The returned parts are dropped here, since this registration adds nothing to the bare race.
    engine::SceneManager::Register("GameScene", [](engine::SceneBuild&) { BuildRaceScene(); });
}
