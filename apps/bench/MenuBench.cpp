// Menu benchmarks at 1280 x 720 in an off-screen window: a drawn frame of the main menu with its
// racer on the podium, and a drawn frame of the level map while a finger drags it to and fro,
// with the allocations such a frame makes once the map has been dragged a while.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "data/GlobalConst.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "platform/Window.h"
#include "progress/PlayerData.h"
#include "ui/LevelSelectControllor.h"
#include "ui/LoadingPage.h"
#include "ui/UIManager.h"

namespace {

/// The menu loaded as at a first start, on a throw-away data directory, with the main menu open.
bool LoadDrawnMenu(int challengeLevel) {
    if (!BenchWindow()) return false;
    LoadGame(false);
    static std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() / "kartrush-menubench-XXXXXX").string();
        if (!mkdtemp(d.data())) std::abort();
        return d;
    }();
    engine::Application::persistentDataPath = dir + "/";
    engine::Engine::Reset();
    PlayerData::ResetInstance();
    std::filesystem::remove(dir + "/PlayerData");
    PlayerData::Instance().SetCurrentChallengeLevel(challengeLevel);
    GlobalConst::FirstIn = true;
    GlobalConst::IsSignIn = true;  // the day's sign-in was offered already
    engine::SceneManager::LoadScene("UIScene");
    for (int i = 0; i < 600; ++i) {
        engine::Engine::Frame(kFrame);
        if (LoadingPage::Instance()->loadCount > 0 && UIManager::Instance &&
            UIManager::Instance->allBoxesCreated())
            break;
    }
    // A few seconds in: the notices and the first animations are over.
    for (int i = 0; i < 90; ++i)
        engine::Engine::Frame(kFrame);
    return UIManager::Instance && UIManager::Instance->allBoxesCreated();
}

void DrawFrame() {
    engine::Engine::Frame(kFrame);
    engine::GraphicsDevice::Get()->Finish();
    BenchWindow()->Swap();
}

void BM_MainMenuFrame(benchmark::State& state) {
    if (!LoadDrawnMenu(1)) {
        state.SkipWithError("no off-screen GL window");
        return;
    }
    double calls = 0;
    for (auto _ : state) {
        DrawFrame();
        calls += engine::Graphics::lastFrame().drawCalls;
    }
    state.counters["draw_calls"] = calls / static_cast<double>(state.iterations());
    engine::Engine::Reset();
}
BENCHMARK(BM_MainMenuFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

/// The level map dragged by a finger: 12 units a frame, turning every second.
void BM_LevelMapScrollFrame(benchmark::State& state) {
    if (!LoadDrawnMenu(30)) {
        state.SkipWithError("no off-screen GL window");
        return;
    }
    if (LevelSelectControllor* map = LevelSelectControllor::Instance.get()) map->bMainInterfaceEnter = true;
    UIManager::Instance->ShowModule(UISceneModuleType::LevelSelect);
    const engine::Vector2 start = engine::Screen::DesignToScreen({0, 0});
    engine::Input::BeginFrame();
    engine::Input::TouchDown(7, start);
    DrawFrame();
    int frame = 0;
    auto drag = [&] {
        engine::Input::BeginFrame();
        const float x = 300.0f * std::sin(static_cast<float>(++frame) * kFrame * 3.14159f);
        engine::Input::TouchMove(7, engine::Screen::DesignToScreen({x, 0}));
        DrawFrame();
    };
    for (int i = 0; i < 120; ++i)
        drag();  // warm up: every glyph and sprite of the map drawn once
    double calls = 0;
    const std::size_t before = AllocationsSoFar();
    for (auto _ : state) {
        drag();
        calls += engine::Graphics::lastFrame().drawCalls;
    }
    state.counters["draw_calls"] = calls / static_cast<double>(state.iterations());
    state.counters["allocations_per_frame"] =
        static_cast<double>(AllocationsSoFar() - before) / static_cast<double>(state.iterations());
    engine::Input::BeginFrame();
    engine::Input::TouchUp(7, start);
    engine::Engine::Frame(kFrame);
    engine::Engine::Reset();
}
BENCHMARK(BM_LevelMapScrollFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
