// The race HUD's cost: the work of one HUD frame (its own update, the skill buttons' cool-downs,
// the edge anchors and the geometry of every widget it shows) in microseconds, and the
// allocations of that work once the race has warmed up (aim: none).
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchGame.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UIWidget.h"
#include "progress/PlayerData.h"
#include "race/CarManager.h"
#include "scenes/AutopilotRace.h"
#include "ui/GamePlayerUIControllor.h"
#include "ui/UIItemData.h"

namespace {

/// A level race with every HUD button (level 3) and the autopilot, run `seconds` past the start;
/// it never ends while it is measured.
GamePlayerUIControllor* LoadHudRace(double seconds) {
    static bool loaded = false;
    if (!loaded) LoadGame(true);
    loaded = true;
    engine::Engine::Reset();
    engine::Graphics::enabled = false;
    engine::Random::InitState(3);
    if (!StartAutopilotRace(PlayerData::GameMode::Level, 3, 101, kFrame, true)) return nullptr;
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end)
        engine::Engine::Frame(kFrame);
    CarManager::Instance->totalPathLen = 1e9f;
    return GamePlayerUIControllor::Instance.get();
}

/// What the HUD does in a frame, as the loop would run it.
class HudFrame {
public:
    explicit HudFrame(GamePlayerUIControllor* hud) : hud_(hud) {
        hud->gameObject()->GetComponentsInChildren(items_);
        hud->gameObject()->GetComponentsInChildren(anchors_);
        hud->gameObject()->GetComponentsInChildren(widgets_);
    }
    void Run() {
        hud_->Update();
        for (UIItemData* i : items_)
            i->Update();
        for (engine::UIAnchor* a : anchors_)
            a->LateUpdate();
        shown_ = 0;
        for (engine::UIWidget* w : widgets_) {
            if (!w->isActiveAndEnabled() || !w->HasContent()) continue;
            geometry_.Clear();
            w->Fill(geometry_);
            ++shown_;
        }
    }
    int shown() const { return shown_; }

private:
    GamePlayerUIControllor* hud_;
    std::vector<UIItemData*> items_;
    std::vector<engine::UIAnchor*> anchors_;
    std::vector<engine::UIWidget*> widgets_;
    engine::UIGeometry geometry_;
    int shown_ = 0;
};

void BM_HudFrame(benchmark::State& state) {
    GamePlayerUIControllor* hud = LoadHudRace(5.0);
    if (!hud) {
        state.SkipWithError("no race");
        return;
    }
    HudFrame frame(hud);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Frame(kFrame);
        state.ResumeTiming();
        frame.Run();
    }
    state.counters["widgets_shown"] = frame.shown();
    engine::Graphics::enabled = true;
    engine::Engine::Reset();
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

/// Allocations of the HUD's frame over a minute of racing, once the race ran for half a minute
/// and the HUD for ten seconds.
void BM_HudAllocations(benchmark::State& state) {
    GamePlayerUIControllor* hud = LoadHudRace(30.0);
    if (!hud) {
        state.SkipWithError("no race");
        return;
    }
    HudFrame frame(hud);
    // Warm up: every text laid out once and every glyph of the HUD's numbers drawn.
    for (int i = 0; i < 30 * 10; ++i) {
        engine::Engine::Frame(kFrame);
        frame.Run();
    }
    std::size_t allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 30 * 60; ++i) {
            engine::Engine::Frame(kFrame);
            const std::size_t before = AllocationsSoFar();
            frame.Run();
            allocations += AllocationsSoFar() - before;
            ++frames;
        }
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    engine::Graphics::enabled = true;
    engine::Engine::Reset();
}
BENCHMARK(BM_HudAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
