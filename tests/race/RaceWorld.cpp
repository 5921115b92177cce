/*
 * Sets up the smallest race that cars can drive in: Build makes the track and the race state,
 * AddCar then puts cars on it, and Steps moves time on.
 */
#include "RaceWorld.h"

#include "engine/Engine.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "race/RaceLayers.h"
#include "support/RaceFixture.h"

namespace race_test {

void RaceWorld::Build() {
    RaceLayers::Register();
    root = engine::GameObject::Create("Manager");
    kr_test::BuildLoopTrack(root->transform(), 1000.0f);
    auto* flowObject = engine::GameObject::Create("GameController", root->transform());
    data = flowObject->AddComponent<GameData>();
    // Cars stand still while the pause flag is set, so it is cleared here.
    data->SetIsPause(false);
    flow = flowObject->AddComponent<GameController>();
}

CarMove* RaceWorld::AddCar(CarType type, float len, float offset, float speed, float cap) {
    CarMove* car = kr_test::MakeTestCar(type, "Car");
    kr_test::StartTestCar(car, type, len, offset, speed, cap);
    return car;
}

void RaceWorld::Steps(int n) {
    engine::Engine::RunFrames(n, 0.02f);
}

}  // namespace race_test
