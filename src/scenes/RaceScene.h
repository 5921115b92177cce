#pragma once
// The race scene without its screens: what the headless simulator races, and what the game's
// race scene is built on (scenes/Scenes.h adds the boxes, the UI cameras and the services).
//
//   Manager/        RoadPathManager, GameController (+ GameData, TimeManager), MissionBoard,
//                   RaceTutorial, SceneParticleController, DropItemManage, CreatePropManager,
//                   CreateOpponetCarManager, CarManager
//   Car/            PlayerCar, OpponentCar0..3 (slots at offsets -18, -9, 9, 18)
//   AllCamera/      MainCamera (CarCameraFollow) with the speed-line and lightning effects

/// Registers the race scene alone as "GameScene" (and names the race's collision layers, and the
/// race's templates): the headless simulator's scene.
void RegisterRaceScene();
namespace engine {
class GameObject;
}

/// What a race scene's builder made that the game's builder adds to (the objects wake only once
/// the scene is loaded, so they are handed over, not looked up).
struct RaceSceneParts {
    /// "Manager/GameController": the race flow with the race state.
    engine::GameObject* flow = nullptr;
    /// "AllCamera": the race's cameras.
    engine::GameObject* cameras = nullptr;
};

/// Builds the race's objects under the scene being loaded, for the race the record chose.
RaceSceneParts BuildRaceScene();
/// The race's templates and collision layers (once per program; the game's registration too).
void RegisterRaceTemplates();
