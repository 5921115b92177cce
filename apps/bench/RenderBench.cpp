// Drawing benchmarks: a race frame at 1280 x 720 in an off-screen window (Mesa's software
// rasteriser when there is no display), with and without drawing, and the builders of a
// track's road and scenery.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "BenchGame.h"
#include "content/RoadBuilder.h"
#include "content/SceneryBuilder.h"
#include "content/TrackGeometry.h"
#include "data/RoadData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "platform/Window.h"
#include "progress/PlayerData.h"
#include "race/CarManager.h"
#include "scenes/AutopilotRace.h"
#include "scenes/Scenes.h"
#include "ui/QualitySetting.h"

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

/// A drawn race frame at each quality level (0 High, 1 Middle, 2 Low): each must cost less than
/// the one above.
void BM_RaceFrameQuality(benchmark::State& state) {
    if (!LoadDrawnRace(static_cast<int>(state.range(0)))) {
        state.SkipWithError("no off-screen GL window");
        return;
    }
    QualitySetting::Apply(static_cast<DeviceQualityLevel>(state.range(1)));
    double calls = 0, triangles = 0;
    for (auto _ : state) {
        engine::Engine::Frame(kFrame);
        engine::GraphicsDevice::Get()->Finish();
        Window()->Swap();
        calls += engine::Graphics::lastFrame().drawCalls;
        triangles += engine::Graphics::lastFrame().triangles;
    }
    QualitySetting::Apply(DeviceQualityLevel::High);
    state.counters["draw_calls"] = calls / static_cast<double>(state.iterations());
    state.counters["triangles"] = triangles / static_cast<double>(state.iterations());
    engine::Engine::Reset();
}
BENCHMARK(BM_RaceFrameQuality)
    ->ArgsProduct({{12}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

/// The race's UI (HUD, boxes, notices) in a drawn frame: its draw calls (counted around the UI's
/// drawing step of every camera), and the frame time with and without drawing it, frames
/// alternating in the same race so that both see the same load.
void BM_RaceFrameUI(benchmark::State& state) {
    if (!LoadDrawnRace(static_cast<int>(state.range(0)))) {
        state.SkipWithError("no off-screen GL window");
        return;
    }
    // The UI cameras see nothing in the frames without the UI: its logic runs in both.
    std::vector<std::pair<engine::Camera*, int>> uiCameras;
    for (const char* name : {"UICamera", "DialogCamera1", "DialogCamera2"}) {
        if (engine::GameObject* go = engine::GameObject::Find(name))
            if (auto* cam = go->GetComponent<engine::Camera>()) uiCameras.emplace_back(cam, cam->cullingMask);
    }
    int before = 0, uiCalls = 0;
    const int open = engine::Graphics::AddPass(
        199, [&](const engine::CameraPass& p) { before = p.device->stats().drawCalls; });
    const int close = engine::Graphics::AddPass(
        201, [&](const engine::CameraPass& p) { uiCalls += p.device->stats().drawCalls - before; });
    double with = 0, without = 0, calls = 0;
    long long frames[2] = {0, 0};
    bool on = true;
    for (auto _ : state) {
        for (auto& [cam, mask] : uiCameras)
            cam->cullingMask = on ? mask : 0;
        uiCalls = 0;
        const auto start = std::chrono::steady_clock::now();
        engine::Engine::Frame(kFrame);
        engine::GraphicsDevice::Get()->Finish();
        Window()->Swap();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        (on ? with : without) += ms;
        if (on) calls += uiCalls;
        ++frames[on ? 1 : 0];
        on = !on;
    }
    engine::Graphics::RemovePass(open);
    engine::Graphics::RemovePass(close);
    state.counters["ui_draw_calls"] = calls / static_cast<double>(std::max(1LL, frames[1]));
    state.counters["frame_ms_with_ui"] = with / static_cast<double>(std::max(1LL, frames[1]));
    state.counters["frame_ms_without_ui"] = without / static_cast<double>(std::max(1LL, frames[0]));
    engine::Engine::Reset();
}
BENCHMARK(BM_RaceFrameUI)->Arg(3)->Arg(12)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();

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
