#include "RaceWorld.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "items/CarParticleControl.h"
#include "items/PropControl.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "race/RaceLayers.h"
#include "race/RoadPathManager.h"

namespace race_test {

void RaceWorld::Build() {
    RaceLayers::Register();
    root = engine::GameObject::Create("Manager");
    RoadPathManager::Settings s;
    s.isTest = true;
    s.pathId = 1;
    s.loadModels = false;
    auto* road = engine::GameObject::Create("Road", root->transform())->AddComponent<RoadPathManager>(s);
    road->SetControlPoints(
        {{0, 0, 0}, {0, 0, 1000}, {0, 0, 2000}, {400, 0, 2000}, {400, 0, 1000}, {400, 0, 0}});
    auto* flowObject = engine::GameObject::Create("GameController", root->transform());
    data = flowObject->AddComponent<GameData>();
    data->SetIsPause(false);
    flow = flowObject->AddComponent<GameController>();
}

CarMove* RaceWorld::AddCar(CarType type, float len, float offset, float speed, float cap) {
    engine::GameObject* go = engine::GameObject::Create("Car");
    go->SetTag(RaceLayers::kCarTag);
    go->SetLayer(RaceLayers::kCarLayer);
    auto* car = go->AddComponent<CarMove>();
    auto* prop = go->AddComponent<PropControl>();
    prop->isPlayer = type == CarType::PlayerCar;
    go->AddComponent<CarParticleControl>();
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = engine::Vector3(2.4f, 1.6f, 4.2f);
    box->center = engine::Vector3(0, 0.8f, 0);
    box->isTrigger = true;
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    car->carType = type;
    car->isPlayer = type == CarType::PlayerCar;
    car->startPosLen = len;
    car->xOffset = offset;
    car->speed = speed;
    car->maxSpeed = car->origMaxSpeed = cap;
    car->StartRun();
    prop->Init();
    return car;
}

void RaceWorld::Steps(int n) {
    engine::Engine::RunFrames(n, 0.02f);
}

}  // namespace race_test
