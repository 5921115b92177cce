// Race benchmarks: one physics step of a full race field with traffic, and whole headless races
// as the simulator runs them.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "progress/PlayerData.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/NormalCarItem.h"
#include "race/PlayerCarControl.h"
#include "race/RaceLayers.h"
#include "race/RoadPathManager.h"
#include "scenes/AutopilotRace.h"
#include "ui/GameEndingScoreControllor.h"

namespace {

void Prepare() {
    static bool once = false;
    if (once) return;
    once = true;
    LoadGame(false);
    // A traffic car with the logic and contact box of the real ones, without a model.
    engine::Templates::Register("BenchTraffic", [](std::string_view name, engine::Transform* parent) {
        auto* go = engine::GameObject::Create(std::string(name), parent);
        go->SetTag(RaceLayers::kCarTag);
        go->SetLayer(RaceLayers::kCarLayer);
        go->AddComponent<CarMove>()->carType = CarType::NormalCar;
        go->AddComponent<NormalCarItem>();
        go->AddComponent<NormalCarControl>();
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = engine::Vector3(2.4f, 1.6f, 4.2f);
        box->isTrigger = true;
        go->AddComponent<engine::Rigidbody>()->isKinematic = true;
        return go;
    });
}

/// Loads a level race (or the endless mode for level 0) with the autopilot and runs it to the
/// start signal.
void LoadRace(int level, uint64_t seed) {
    engine::Engine::Reset();
    engine::Random::InitState(seed);
    StartAutopilotRace(level > 0 ? PlayerData::GameMode::Level : PlayerData::GameMode::WuJin, level, 101,
                       kFrame, true);
}

void BM_RaceStepWithTraffic(benchmark::State& state) {
    Prepare();
    LoadRace(16, 1);
    const int traffic = static_cast<int>(state.range(0));
    const CarMove* player = PlayerCarControl::Instance->carMove;
    engine::SpawnPool& pool = engine::PoolManager::Pools("ItemPool");
    for (int i = 0; i < traffic; ++i) {
        engine::GameObject* go = pool.Spawn("BenchTraffic");
        auto* car = go->GetComponent<CarMove>();
        // Spread over the lap in the five lanes, at the player's pace so the field stays whole.
        car->speed = car->maxSpeed = car->origMaxSpeed = player->origMaxSpeed;
        go->GetComponent<NormalCarItem>()->InitNormalCarPos(player->moveLen + 40.0f + 35.0f * i,
                                                            -14.0f + 7.0f * static_cast<float>(i % 5));
    }
    // The race never ends while it is measured.
    CarManager::Instance->totalPathLen = 1e9f;
    const long long before = engine::Time::fixedStepCount();
    for (auto _ : state)
        engine::Engine::Frame(0.02f);
    state.counters["cars"] = static_cast<double>(CarMove::ActiveCars().size());
    state.counters["steps"] = static_cast<double>(engine::Time::fixedStepCount() - before);
    state.SetItemsProcessed(state.iterations());
    engine::Engine::Reset();
}
BENCHMARK(BM_RaceStepWithTraffic)->Arg(0)->Arg(60)->Unit(benchmark::kMicrosecond);

/// A whole race from loading to the result screen, as the simulator runs it: level N, or the
/// endless mode for 0 (until a lap's allowance runs out). sim_seconds_per_cpu_second is the
/// simulator's speed in multiples of real time on one core.
void BM_WholeRace(benchmark::State& state) {
    Prepare();
    const int level = static_cast<int>(state.range(0));
    double simulated = 0.0;
    uint64_t seed = 1;
    for (auto _ : state) {
        LoadRace(level, seed++);
        while (!GameEndingScoreControllor::Instance || !GameEndingScoreControllor::Instance->isShown)
            engine::Engine::Frame(kFrame);
        simulated += engine::Time::time();
    }
    state.counters["sim_seconds_per_cpu_second"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["sim_seconds_per_race"] = simulated / static_cast<double>(state.iterations());
    engine::Engine::Reset();
}
BENCHMARK(BM_WholeRace)->Arg(12)->Arg(16)->Arg(30)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
