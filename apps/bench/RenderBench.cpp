// Drawing benchmarks: a race frame at 1280 x 720 in an off-screen window (Mesa's software
// rasteriser when there is no display), with and without drawing, and the builders of a
// track's road and scenery.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "BenchGame.h"
#include "content/RoadBuilder.h"
#include "content/SceneryBuilder.h"
#include "content/TrackGeometry.h"
#include "data/RoadData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/render/Graphics.h"
#include "platform/Window.h"
#include "progress/PlayerData.h"
#include "race/CarManager.h"
#include "scenes/AutopilotRace.h"
#include "scenes/Scenes.h"

namespace {

platform::Window* Window() {
    return BenchWindow();
}

/// A level race with the autopilot, run past the countdown and a few seconds of driving.
bool LoadDrawnRace(int level) {
    if (!Window()) return false;
    static bool registered = false;
    if (!registered) RegisterScenes();
    registered = true;
    engine::Engine::Reset();
    engine::Random::InitState(1);
    if (!StartAutopilotRace(PlayerData::GameMode::Level, level, 101, kFrame, true)) return false;
    for (int i = 0; i < 90; ++i)
        engine::Engine::Frame(kFrame);
    CarManager::Instance->totalPathLen = 1e9f;  // the race goes on while it is measured
    return true;
}

void BM_RaceFrame(benchmark::State& state) {
    const bool draw = state.range(1) != 0;
    if (!LoadDrawnRace(static_cast<int>(state.range(0)))) {
        state.SkipWithError("no off-screen GL window");
        return;
    }
    engine::Graphics::enabled = draw;
    double calls = 0, triangles = 0;
    for (auto _ : state) {
        engine::Engine::Frame(kFrame);
        if (draw) {
            engine::GraphicsDevice::Get()->Finish();
            Window()->Swap();
        }
        calls += engine::Graphics::lastFrame().drawCalls;
        triangles += engine::Graphics::lastFrame().triangles;
    }
    engine::Graphics::enabled = true;
    state.counters["draw_calls"] = calls / static_cast<double>(state.iterations());
    state.counters["triangles"] = triangles / static_cast<double>(state.iterations());
    engine::Engine::Reset();
}
// Levels 1 (seaside), 2 (forest), 3 (city), 12 (desert), 16 (snow); drawn and not.
BENCHMARK(BM_RaceFrame)
    ->ArgsProduct({{1, 2, 3, 12, 16}, {1}})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

/// The same drawn frame without the race's UI (HUD, boxes, notices): the difference in draw
/// calls and time is the UI's.
void BM_RaceFrameWithoutUI(benchmark::State& state) {
    if (!LoadDrawnRace(static_cast<int>(state.range(0)))) {
        state.SkipWithError("no off-screen GL window");
        return;
    }
    if (engine::GameObject* ui = engine::GameObject::Find("GameUI")) ui->SetActive(false);
    double calls = 0;
    for (auto _ : state) {
        engine::Engine::Frame(kFrame);
        engine::GraphicsDevice::Get()->Finish();
        Window()->Swap();
        calls += engine::Graphics::lastFrame().drawCalls;
    }
    state.counters["draw_calls"] = calls / static_cast<double>(state.iterations());
    engine::Engine::Reset();
}
BENCHMARK(BM_RaceFrameWithoutUI)->Arg(3)->Arg(12)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_BuildRoadAndScenery(benchmark::State& state) {
    engine::Resources::SetRoots({KR_SOURCE_ASSETS});
    content::TrackGeometry track(RoadData::Instance().GetPointList(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        engine::Engine::Reset();
        content::BuildRoad(track, content::Theme::Forest, "Road", nullptr);
        content::BuildScenery(track, content::Theme::Forest, "Scenery", nullptr);
    }
    state.counters["track_length"] = track.length();
    engine::Engine::Reset();
}
BENCHMARK(BM_BuildRoadAndScenery)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
