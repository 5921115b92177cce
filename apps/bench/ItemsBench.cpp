// Item benchmarks: the spawner's check with a track full of items, a race step with weapons in
// flight, and the allocations a pick-up and a hit make once a race has warmed up (the program's
// allocations are counted while these run).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "BenchGame.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "items/CoinProp.h"
#include "items/CreatePropManager.h"
#include "items/PropControl.h"
#include "items/weapons/MissileBehaviour.h"
#include "items/weapons/TurtleShellBehaviour.h"
#include "progress/PlayerData.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "race/RoadPathManager.h"
#include "scenes/AutopilotRace.h"

namespace {

/// Allocations made by the whole program so far.
std::size_t g_allocations = 0;

}  // namespace

// The counting replacements of the global allocation functions (malloc and free underneath).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

std::size_t AllocationsSoFar() {
    return g_allocations;
}

namespace {

void Prepare() {
    static bool once = false;
    if (once) return;
    once = true;
    LoadGame(true);
}

/// An endless race with the autopilot, driven for `seconds` of game time so that the track ahead
/// is laid and the pools are warm.
void LoadEndless(uint64_t seed, double seconds) {
    engine::Engine::Reset();
    engine::Random::InitState(seed);
    StartAutopilotRace(PlayerData::GameMode::WuJin, 0, 101, kFrame, false);
    while (engine::Time::time() < seconds)
        engine::Engine::Frame(kFrame);
    // The race never ends while it is measured: no checkpoint renews the allowance.
    CarManager::Instance->totalPathLen = 1e9f;
    CarManager::Instance->totalUseTime = 1e9f;
}

void BM_SpawnerCheck(benchmark::State& state) {
    Prepare();
    LoadEndless(1, 30.0);
    CreatePropManager* spawner = CreatePropManager::Instance.get();
    CarMove* player = PlayerCarControl::Instance->carMove;
    player->isRunning = false;  // the benchmark moves it: 10 units per check, a fast car's pace
    for (auto _ : state) {
        player->moveLen += 10.0f;
        spawner->updateCheckCount = 0;
        spawner->UpdateCheckItem();
    }
    state.counters["laid"] = static_cast<double>(spawner->itemContentList.size());
    state.counters["out"] = static_cast<double>(spawner->usingItemContentList.size());
    state.counters["spawned_per_check"] =
        static_cast<double>(spawner->itemsSpawned) / static_cast<double>(state.iterations() + 1);
    engine::Engine::Reset();
}
BENCHMARK(BM_SpawnerCheck)->Unit(benchmark::kMicrosecond);

void BM_RaceStepWithWeaponsInFlight(benchmark::State& state) {
    Prepare();
    LoadEndless(2, 30.0);
    const int weapons = static_cast<int>(state.range(0));
    engine::SpawnPool& pool = engine::PoolManager::Pools("ItemPool");
    PropControl* owner = PlayerCarControl::Instance->propCon;
    CarMove* player = PlayerCarControl::Instance->carMove;
    // Missiles and shells in every lane ahead of the player (from the player, so that racers are
    // not hit out of the race); each one that ends is sent again.
    std::vector<engine::GameObject*> flying(static_cast<size_t>(weapons), nullptr);
    auto launch = [&](int i) {
        const float len = player->moveLen + 20.0f + 9.0f * static_cast<float>(i);
        const float lane = -14.0f + 7.0f * static_cast<float>(i % 5);
        engine::GameObject* go = nullptr;
        if (i % 2 == 0) {
            go = pool.Spawn("MissileBehaviour");
            auto* m = go->GetComponent<MissileBehaviour>();
            m->Init(owner);
            m->maxLen = 600.0f;
            m->Launch(len, lane, nullptr, lane);
        } else {
            go = pool.Spawn("GreenTurtleShellBehaviour");
            auto* s = go->GetComponent<TurtleShellBehaviour>();
            s->Init(owner);
            s->maxLen = 600.0f;
            s->Launch(len, lane, player->maxSpeed * 1.5f);
        }
        flying[static_cast<size_t>(i)] = go;
    };
    for (int i = 0; i < weapons; ++i)
        launch(i);
    int relaunched = 0;
    for (auto _ : state) {
        engine::Engine::Frame(0.02f);
        state.PauseTiming();
        for (int i = 0; i < weapons; ++i) {
            if (!flying[static_cast<size_t>(i)]->activeSelf()) {
                launch(i);
                ++relaunched;
            }
        }
        state.ResumeTiming();
    }
    int out = 0;
    for (auto* go : flying)
        out += go->activeSelf() ? 1 : 0;
    state.counters["weapons"] = out;
    state.counters["relaunched_per_step"] =
        static_cast<double>(relaunched) / static_cast<double>(state.iterations());
    state.counters["objects_out"] = static_cast<double>(pool.SpawnedCount());
    state.counters["cars"] = static_cast<double>(CarMove::ActiveCars().size());
    state.counters["colliders"] = static_cast<double>(engine::Physics::colliderCount());
    engine::Engine::Reset();
}
BENCHMARK(BM_RaceStepWithWeaponsInFlight)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

/// The allocations one `act` makes, measured over the benchmark's iterations. The race holds
/// still (its routines and effects run on) so that laying new groups does not count; each `act`
/// is followed by `idle` alone, whose allocations (the same frames without the act) are taken off.
template <typename Act, typename Idle>
double AllocationsPer(benchmark::State& state, Act&& act, Idle&& idle) {
    GameData::Instance->SetIsPause(true);
    std::size_t with = 0, without = 0;
    for (auto _ : state) {
        std::size_t before = g_allocations;
        act();
        with += g_allocations - before;
        before = g_allocations;
        idle();
        without += g_allocations - before;
    }
    return (static_cast<double>(with) - static_cast<double>(without)) /
           static_cast<double>(state.iterations());
}

/// Allocations of one coin pick-up by the player (the coin, its sparkle, the flying icon, the
/// sound), measured over many pick-ups once each pool has what it needs.
void BM_PickUpAllocations(benchmark::State& state) {
    Prepare();
    LoadEndless(3, 20.0);
    engine::SpawnPool& pool = engine::PoolManager::Pools("ItemPool");
    PropControl* player = PlayerCarControl::Instance->propCon;
    auto once = [&] {
        engine::GameObject* go = pool.Spawn("CoinProp");
        auto* coin = go->GetComponent<CoinProp>();
        coin->Init();
        coin->GetItem(player);
        pool.Despawn(go);
        engine::Engine::Frame(kFrame);
    };
    for (int i = 0; i < 200; ++i)
        once();  // warm up: effects and icons come back to their pools
    state.counters["allocations_per_pickup"] =
        AllocationsPer(state, once, [] { engine::Engine::Frame(kFrame); });
    engine::Engine::Reset();
}
BENCHMARK(BM_PickUpAllocations)->Iterations(500);

/// Allocations of one missile hit on an opponent, from the hit to the end of the car's reactions.
void BM_HitAllocations(benchmark::State& state) {
    Prepare();
    LoadEndless(4, 20.0);
    PropControl* victim = CarManager::Instance->propConList.back();
    auto frames = [] {
        for (int i = 0; i < 20; ++i)
            engine::Engine::Frame(kFrame);
    };
    auto once = [&] {
        victim->invincible.running = false;
        victim->StopCoroutine("Invincible");
        victim->MissileHit();
        frames();
    };
    for (int i = 0; i < 50; ++i)
        once();
    state.counters["allocations_per_hit"] = AllocationsPer(state, once, frames);
    engine::Engine::Reset();
}
BENCHMARK(BM_HitAllocations)->Iterations(200);

}  // namespace
