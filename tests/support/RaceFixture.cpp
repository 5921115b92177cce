/*
 * Builds a loop road and single racers in code, then sets a racer running from values the test
 * picks. StartTestCar takes the car that MakeTestCar returned. It writes the car's fields before
 * it calls StartRun and the item control's Init, so both run with the test's values in place.
 */
#include "support/RaceFixture.h"

#include "items/PropControl.h"
#include "race/CarMove.h"
#include "race/RacerObject.h"
#include "race/RoadPathManager.h"

namespace kr_test {

RoadPathManager* BuildLoopTrack(engine::Transform* parent, float straight) {
    RoadPathManager::Settings s;
    s.isTest = true;
    s.pathId = 1;
    s.loadModels = false;
    auto* road = engine::GameObject::Create("Road", parent)->AddComponent<RoadPathManager>(s);
    const float l = straight, w = 400.0f;
    // With straight = 100 the points climb from z 0 to 200 at x 0, cross to x 400 and come back
    // down to z 0.
    road->SetControlPoints({{0, 0, 0}, {0, 0, l}, {0, 0, 2 * l}, {w, 0, 2 * l}, {w, 0, l}, {w, 0, 0}});
    return road;
}

CarMove* MakeTestCar(CarType type, const std::string& name) {
    return MakeRacer(name, nullptr, type)->GetComponent<CarMove>();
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
