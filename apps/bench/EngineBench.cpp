// The engine's own costs: what one frame of the loop costs for objects that do nothing, and
// the physics step with many triggers.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace {

// Overrides nothing, so its frame time is the loop's own cost per object.
class Idle : public engine::Component {};

class Spinner : public engine::Component {
public:
    // One small transform change per frame, so the gap to the idle benchmark shows the cost of an
    // Update call plus a rotation.
    void Update() override { transform()->Rotate({0, 1, 0}); }
};

void BM_FrameWithIdleObjects(benchmark::State& state) {
    engine::Engine::Reset();
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject::Create("idle")->AddComponent<Idle>();
    }
    engine::Engine::Frame(1.0f / 30.0f);  // first frame runs Awake/Start
    for (auto _ : state)
        engine::Engine::Frame(1.0f / 30.0f);
    // Counts objects, not frames: 10 iterations with 1000 objects are 10000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(1000);

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    engine::Engine::Reset();
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    }
    // Runs the first frame untimed, as in the idle benchmark, so the two results stay comparable.
    engine::Engine::Frame(1.0f / 30.0f);
    for (auto _ : state)
        engine::Engine::Frame(1.0f / 30.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(1000);

// 65 moving kinematic cars among 300 static trigger pick-ups spread along a line.
void BM_PhysicsStepTriggers(benchmark::State& state) {
    engine::Engine::Reset();
    std::vector<engine::GameObject*> cars;
    for (int i = 0; i < 65; ++i) {
        auto* go = engine::GameObject::Create("car");
        // Five lanes from -16 to 16, 8 apart, with 30 units between cars: car 7 starts at x = 0, z
        // = 210.
        go->transform()->SetPosition({float(i % 5) * 8.0f - 16.0f, 0, float(i) * 30.0f});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = {2, 1.5f, 4};
        box->isTrigger = true;
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->isKinematic = true;
        cars.push_back(go);
    }
    for (int i = 0; i < 300; ++i) {
        auto* go = engine::GameObject::Create("coin");
        // Seven columns from -15 to 15, 7 units apart in z, so the last coin lies at 2093, beyond
        // the last car's start at 1920.
        go->transform()->SetPosition({float(i % 7) * 5.0f - 15.0f, 0, float(i) * 7.0f});
        auto* s = go->AddComponent<engine::SphereCollider>();
        s->isTrigger = true;
    }
    engine::Engine::Frame(0.02f);
    float z = 0;
    for (auto _ : state) {
        z += 0.5f;
        for (size_t i = 0; i < cars.size(); ++i) {
            // Computed from the start position plus the shared offset z, so the formula must match
            // the one used at creation. Half a unit per 0.02 s step is 25 units a second.
            cars[i]->transform()->SetPosition({float(i % 5) * 8.0f - 16.0f, 0, float(i) * 30.0f + z});
        }
        // Calls the physics step directly, so the timing covers moving the cars and the step, not
        // a whole engine frame.
        engine::Physics::Step(0.02f);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_PhysicsStepTriggers);

}  // namespace
