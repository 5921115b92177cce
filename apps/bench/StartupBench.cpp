// Start-up and scene changes, headless: the first start into the menu until the loading page
// hands it over, and a round trip menu -> race -> menu through the page. The counters give the
// frames each took (at the game's 30 frames a second the page alone needs about 68, 2.3 s: its
// bar fills one step a frame); the time is what those frames cost without drawing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "data/GlobalConst.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "progress/PlayerData.h"
#include "ui/LoadingPage.h"

namespace {

/// A throw-away data directory, so the record's saves at each change are real writes.
class StartupBench {
public:
    StartupBench() {
        LoadGame(false);
        dir_ = (std::filesystem::temp_directory_path() / "kartrush-bench-XXXXXX").string();
        if (!mkdtemp(dir_.data())) std::abort();
        engine::Application::persistentDataPath = dir_ + "/";
        engine::SystemInfo::deviceUniqueIdentifier = "5eed1234abcd5678";
    }
    ~StartupBench() {
        engine::Engine::Reset();
        PlayerData::ResetInstance();
        engine::Application::persistentDataPath.clear();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    /// Runs frames until the page hands a scene over; the frames it took.
    static int UntilHandOver() {
        const int before = LoadingPage::Instance()->loadCount;
        int frames = 0;
        while (LoadingPage::Instance()->loadCount == before && frames < 2000) {
            engine::Engine::Frame(kFrame);
            ++frames;
        }
        return frames;
    }
    static int FirstStart() {
        engine::Engine::Reset();
        PlayerData::ResetInstance();
        GlobalConst::FirstIn = true;
        engine::SceneManager::LoadScene("UIScene");
        engine::Engine::Frame(kFrame);
        return 1 + UntilHandOver();
    }
    static int Change(SceneType scene) {
        GlobalConst::SceneName = scene;
        LoadingPage::Instance()->LoadScene();
        return UntilHandOver();
    }

private:
    std::string dir_;
};

void BM_MenuFirstStart(benchmark::State& state) {
    StartupBench bench;
    int frames = 0;
    for (auto _ : state)
        frames = StartupBench::FirstStart();
    state.counters["frames"] = frames;
}
BENCHMARK(BM_MenuFirstStart)->Unit(benchmark::kMillisecond);

void BM_MenuRaceMenuRoundTrip(benchmark::State& state) {
    StartupBench bench;
    StartupBench::FirstStart();
    PlayerData::Instance().SetGameMode(PlayerData::GameMode::Level);
    PlayerData::Instance().SetSelectedLevel(3);
    int frames = 0;
    for (auto _ : state)
        frames = StartupBench::Change(SceneType::GameScene) + StartupBench::Change(SceneType::UIScene);
    state.counters["frames"] = frames;
}
BENCHMARK(BM_MenuRaceMenuRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
