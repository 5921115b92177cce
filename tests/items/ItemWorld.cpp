/*
 * Builds a small race world for the item tests and runs it in frames of 0.02 seconds. SetUp
 * registers layers and templates; a test then calls Build, which has to come before AddCar because
 * that enters cars in the manager Build creates. What the player's car reports through its events
 * ends up in notices, where tests read it.
 */
#include "ItemWorld.h"

#include "content/items/ItemTemplates.h"
#include "engine/Engine.h"
#include "engine/Pool.h"
#include "items/CarParticleControl.h"
#include "items/DropItemManage.h"
#include "items/PropControl.h"
#include "items/SceneParticleController.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "race/NormalCarItem.h"
#include "race/PlayerCarControl.h"
#include "race/RaceLayers.h"
#include "race/RacerObject.h"
#include "support/RaceFixture.h"

namespace items_test {

void ItemTest::SetUp() {
    RecordTest::SetUp();
    RaceLayers::Register();
    RegisterItemTemplates();
}

void ItemTest::TearDown() {
    RecordTest::TearDown();
}

void ItemTest::Build() {
    root = engine::GameObject::Create("Manager");
    kr_test::BuildLoopTrack(root->transform(), 3000.0f);
    auto* flowObject = engine::GameObject::Create("GameController", root->transform());
    data = flowObject->AddComponent<GameData>();
    flow = flowObject->AddComponent<GameController>();
    manager = engine::GameObject::Create("CarManager", root->transform())->AddComponent<CarManager>();
    // AddComponent has already run the manager's Awake, so this flag is seen only from Start
    // onwards.
    manager->isTest = true;
    fx = engine::GameObject::Create("SceneParticleController", root->transform())
             ->AddComponent<SceneParticleController>();
    drops = engine::GameObject::Create("DropItemManage", root->transform())->AddComponent<DropItemManage>();
    // This frame also runs Start on everything created above. The lists are emptied and isFinish
    // is set only afterwards, so start-up cannot undo them.
    Steps(1);                  // start-up: the race manager finds nothing to spawn
    manager->isFinish = true;  // its rules stay out of the item tests
    manager->carMoveList.clear();
    manager->propConList.clear();
    data->SetIsPause(false);
    // The durations the race reads from the prop table.
    data->InitPlayerSelfSkill();
}

CarMove* ItemTest::AddCar(CarType type, float len, float offset, float speed, float cap) {
    CarMove* car = kr_test::MakeTestCar(type, type == CarType::PlayerCar ? "PlayerCar" : "Car");
    engine::GameObject* go = car->gameObject();
    auto* prop = go->GetComponent<PropControl>();
    // The driver goes only to a player car added while no Instance exists.
    if (type == CarType::PlayerCar && !PlayerCarControl::Instance) {
        go->AddComponent<PlayerCarControl>();
        AddMagnetCheck(go);
    }
    kr_test::StartTestCar(car, type, len, offset, speed, cap);
    go->GetComponent<CarParticleControl>()->Init();
    // Asked of the car again instead of using the branch above, so that a driver it already had is
    // wired up too.
    if (auto* driver = go->GetComponent<PlayerCarControl>()) {
        driver->carMove = car;
        driver->propCon = prop;
        // The handlers write to notices through this, so they must not fire once the fixture is
        // gone. What Subscribe returns is kept in listening_.
        listening_.push_back(driver->HitEvent.Subscribe([this](PropType t) { notices.lastHit = t; }));
        listening_.push_back(driver->BeHitEvent.Subscribe([this](PropType t) { notices.lastBeHit = t; }));
        listening_.push_back(
            driver->HeldItemChangeEvent.Subscribe([this](int id) { notices.heldItem = id; }));
        listening_.push_back(driver->InkChangeEvent.Subscribe([this](bool on) { notices.inked = on; }));
        listening_.push_back(
            driver->ShieldBrokenEvent.Subscribe([this](const std::monostate&) { ++notices.shieldsBroken; }));
    }
    // A car and its PropControl are added together, so the same index in both lists means the same
    // car.
    manager->carMoveList.push_back(car);
    manager->propConList.push_back(prop);
    if (type == CarType::PlayerCar) manager->playerCarMove = car;
    return car;
}

// Returns null when the pool gives no object for the name. Traffic is not entered in the manager's
// lists, unlike cars from AddCar.
CarMove* ItemTest::AddTraffic(const std::string& name, float len, float offset) {
    engine::GameObject* go = engine::PoolManager::Pools("ItemPool").Spawn(name);
    if (!go) return nullptr;
    auto* item = go->GetComponent<NormalCarItem>();
    item->Init();
    item->InitNormalCarPos(len, offset);
    return go->GetComponent<CarMove>();
}

void ItemTest::Steps(int n) {
    engine::Engine::RunFrames(n, 0.02f);
}

void ItemTest::Seconds(float seconds) {
    // The cast cuts off the fraction, so adding 0.5 rounds to the nearest frame: half a second
    // gives 25 even if the division lands just below it.
    engine::Engine::RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f);
}

PropControl* ItemTest::Prop(CarMove* car) {
    return car->GetComponent<PropControl>();
}

}  // namespace items_test
