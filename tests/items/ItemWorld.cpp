#include "ItemWorld.h"

#include <unistd.h>

#include <fstream>

#include "content/items/ItemTemplates.h"
#include "data/DataCheck.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Pool.h"
#include "engine/Resources.h"
#include "items/CarParticleControl.h"
#include "items/DropItemManage.h"
#include "items/MagnetCheck.h"
#include "items/PropControl.h"
#include "items/SceneParticleController.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "race/NormalCarItem.h"
#include "race/PlayerCarControl.h"
#include "race/RaceLayers.h"
#include "race/RoadPathManager.h"
#include "ui/PropTips.h"

namespace items_test {

ScratchTables::ScratchTables() : saved_(engine::Resources::Roots()) {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("kr_item_tables_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "Data");
    std::vector<std::filesystem::path> roots{dir_};
    roots.insert(roots.end(), saved_.begin(), saved_.end());
    engine::Resources::SetRoots(roots);
    DataCheck::ResetTables();
}

ScratchTables::~ScratchTables() {
    engine::Resources::SetRoots(saved_);
    DataCheck::ResetTables();
    std::filesystem::remove_all(dir_);
}

void ScratchTables::Write(const std::string& name, const std::vector<std::string>& lines) const {
    std::ofstream out(dir_ / "Data" / (name + ".csv"), std::ios::binary);
    for (const auto& l : lines)
        out << l << "\r\n";
    out.close();
    DataCheck::ResetTables();
}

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
    RoadPathManager::Settings s;
    s.isTest = true;
    s.pathId = 1;
    s.loadModels = false;
    auto* road = engine::GameObject::Create("Road", root->transform())->AddComponent<RoadPathManager>(s);
    road->SetControlPoints(
        {{0, 0, 0}, {0, 0, 3000}, {0, 0, 6000}, {400, 0, 6000}, {400, 0, 3000}, {400, 0, 0}});
    auto* flowObject = engine::GameObject::Create("GameController", root->transform());
    data = flowObject->AddComponent<GameData>();
    flow = flowObject->AddComponent<GameController>();
    manager = engine::GameObject::Create("CarManager", root->transform())->AddComponent<CarManager>();
    manager->isTest = true;
    fx = engine::GameObject::Create("SceneParticleController", root->transform())
             ->AddComponent<SceneParticleController>();
    drops = engine::GameObject::Create("DropItemManage", root->transform())->AddComponent<DropItemManage>();
    tips = engine::GameObject::Create("PropTips", root->transform())->AddComponent<PropTips>();
    Steps(1);                  // start-up: the race manager finds nothing to spawn
    manager->isFinish = true;  // its rules stay out of the item tests
    manager->carMoveList.clear();
    manager->propConList.clear();
    data->SetIsPause(false);
    // The durations the race reads from the prop table.
    data->InitPlayerSelfSkill();
}

CarMove* ItemTest::AddCar(CarType type, float len, float offset, float speed, float cap) {
    engine::GameObject* go = engine::GameObject::Create(type == CarType::PlayerCar ? "PlayerCar" : "Car");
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
    if (type == CarType::PlayerCar && !PlayerCarControl::Instance) {
        go->AddComponent<PlayerCarControl>();
        engine::GameObject* magnet = engine::GameObject::Create("MagnetCheck", go->transform());
        auto* magnetBox = magnet->AddComponent<engine::BoxCollider>();
        magnetBox->size = engine::Vector3(20.0f, 5.0f, 20.0f);
        magnetBox->isTrigger = true;
        magnet->AddComponent<engine::Rigidbody>()->isKinematic = true;
        magnet->AddComponent<MagnetCheck>()->mCollider = magnetBox;
        magnet->SetActive(false);
    }
    car->carType = type;
    car->isPlayer = type == CarType::PlayerCar;
    car->startPosLen = len;
    car->xOffset = offset;
    car->speed = speed;
    car->maxSpeed = car->origMaxSpeed = cap;
    car->StartRun();
    prop->Init();
    go->GetComponent<CarParticleControl>()->Init();
    if (auto* driver = go->GetComponent<PlayerCarControl>()) {
        driver->carMove = car;
        driver->propCon = prop;
    }
    manager->carMoveList.push_back(car);
    manager->propConList.push_back(prop);
    if (type == CarType::PlayerCar) manager->playerCarMove = car;
    return car;
}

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
    engine::Engine::RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f);
}

PropControl* ItemTest::Prop(CarMove* car) {
    return car->GetComponent<PropControl>();
}

}  // namespace items_test
