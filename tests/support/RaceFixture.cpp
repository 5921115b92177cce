#include "support/RaceFixture.h"

#include "engine/Physics.h"
#include "items/CarParticleControl.h"
#include "items/PropControl.h"
#include "race/CarMove.h"
#include "race/RaceLayers.h"
#include "race/RoadPathManager.h"

namespace kr_test {

RoadPathManager* BuildLoopTrack(engine::Transform* parent, float straight) {
    RoadPathManager::Settings s;
    s.isTest = true;
    s.pathId = 1;
    s.loadModels = false;
    auto* road = engine::GameObject::Create("Road", parent)->AddComponent<RoadPathManager>(s);
    const float l = straight, w = 400.0f;
    road->SetControlPoints({{0, 0, 0}, {0, 0, l}, {0, 0, 2 * l}, {w, 0, 2 * l}, {w, 0, l}, {w, 0, 0}});
    return road;
}

CarMove* MakeTestCar(CarType type, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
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
    return car;
}

void StartTestCar(CarMove* car, CarType type, float len, float offset, float speed, float cap) {
    car->carType = type;
    car->isPlayer = type == CarType::PlayerCar;
    car->startPosLen = len;
    car->xOffset = offset;
    car->speed = speed;
    car->maxSpeed = car->origMaxSpeed = cap;
    car->StartRun();
    car->GetComponent<PropControl>()->Init();
}

}  // namespace kr_test
