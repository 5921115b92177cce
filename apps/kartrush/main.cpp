// kartrush: the game in a window. Reads the command line, starts the platform and the window,
// opens the menu (or a race straight away) through the loading page and runs the loop at the
// game's frame rate.
//
//   kartrush [--race LEVEL | --endless] [--window WxH] [--fullscreen] [--fps N] [--seed N] [--gles]
//            [--data-dir D] [--assets D] [--screenshot FILE --screenshot-at SECONDS]
#include <CLI/CLI.hpp>

#include <sys/resource.h>

#include <cstdio>
#include <regex>
#include <string>

#include "DesktopRace.h"
#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "platform/Bootstrap.h"
#include "platform/DesktopLoop.h"
#include "platform/Window.h"
#include "progress/PlayerData.h"
#include "scenes/Scenes.h"
#include "ui/LoadingPage.h"

int main(int argc, char** argv) {
    platform::StartOptions start;
    start.programPath = argv[0];
    start.headless = false;
    std::string windowSize = "1280x720";
    bool fullscreen = false, endless = false, verbose = false;
    int level = 0, fps = -1;
    long long seed = -1;
    std::string screenshot;
    double screenshotAt = 10.0;

    CLI::App app{"Kart Rush"};
    app.add_option("--data-dir", start.dataDir, "Writable data directory (default: the player's)");
    app.add_option("--assets", start.assetsDir,
                   "Folder of the shipped data (default: found beside the program)");
    app.add_option("--window", windowSize, "Window size, WIDTHxHEIGHT")->check([](const std::string& s) {
        return std::regex_match(s, std::regex("[0-9]{2,5}x[0-9]{2,5}"))
                   ? std::string()
                   : std::string("expected WIDTHxHEIGHT");
    });
    app.add_flag("--fullscreen", fullscreen, "Start in full screen (F11 toggles)");
    app.add_option("--seed", seed, "Random seed");
    auto* race = app.add_option("--race", level, "Race this level straight away");
    auto* wujin = app.add_flag("--endless", endless, "Race the endless mode straight away");
    race->excludes(wujin);
    app.add_option("--fps", fps, "Frame rate cap (0: uncapped; default: the game's 30)")
        ->check(CLI::NonNegativeNumber);
    auto* shot =
        app.add_option("--screenshot", screenshot, "Save the race as a PNG at --screenshot-at and exit");
    app.add_option("--screenshot-at", screenshotAt, "Seconds into the race for --screenshot (default 10)")
        ->check(CLI::NonNegativeNumber)
        ->needs(shot);
    bool gles = false;
    app.add_flag("--gles", gles, "Draw with OpenGL ES 3.0, as on a phone");
    app.add_flag("-v,--verbose", verbose, "Print the game's log");
    CLI11_PARSE(app, argc, argv);

    engine::Log::SetEnabled(verbose);
    if (!platform::Start(start)) return 1;
    if (race->count() > 0 && (level < 1 || level > GlobalConst::MaxLevel())) {
        std::fprintf(stderr, "kartrush: --race %d: there is no such level; the levels are 1 to %d\n", level,
                     GlobalConst::MaxLevel());
        platform::Stop();
        return 2;
    }
    if (seed >= 0) engine::Random::InitState(static_cast<uint64_t>(seed));

    platform::WindowOptions wo;
    std::sscanf(windowSize.c_str(), "%dx%d", &wo.width, &wo.height);
    wo.fullscreen = fullscreen;
    wo.preferGLES = gles;
    auto window = platform::Window::Open(wo);
    if (!window) {
        std::fprintf(stderr,
                     "kartrush: cannot open a window with OpenGL 3.3 or ES 3.0 (see the log with -v)\n");
        platform::Stop();
        return 1;
    }

    RegisterScenes();
    PlayerData& record = PlayerData::Instance();
    GlobalConst::SceneName = SceneType::UIScene;
    if (endless) {
        record.SetGameMode(PlayerData::GameMode::WuJin);
        GlobalConst::SceneName = SceneType::GameScene;
    } else if (race->count() > 0) {
        record.SetGameMode(PlayerData::GameMode::Level);
        record.SetSelectedLevel(level);
        GlobalConst::SceneName = SceneType::GameScene;
    }
    DesktopRace::Create();
    LoadingPage::Instance()->LoadScene();

    platform::LoopOptions loop;
    loop.fpsOverride = fps;
    if (!screenshot.empty()) {
        // A picture of a given moment: every frame lasts 1/30 s of game time, so the picture is
        // the same on any machine.
        loop.fixedFrameSeconds = 1.0f / 30.0f;
        loop.screenshotFile = screenshot;
        // In a race, the seconds count from the race scene's start; in the menu, from the moment
        // the loading page handed the menu over.
        const bool inRace = GlobalConst::SceneName == SceneType::GameScene;
        loop.screenshotWhen = [screenshotAt, inRace, shown = -1.0]() mutable {
            if (inRace) return DesktopRace::Instance && DesktopRace::Instance->raceTime() >= screenshotAt;
            if (shown < 0.0 && LoadingPage::Instance()->loadCount > 0) shown = engine::Time::time();
            return shown >= 0.0 && engine::Time::time() - shown >= screenshotAt;
        };
    }
    platform::LoopResult result = platform::RunDesktopLoop(*window, loop);
    if (verbose) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf(
            "%lld frames, median %.2f ms, 95th percentile %.2f ms, %.1f draw calls, peak memory %ld MB\n",
            result.frames, result.medianFrameMs, result.p95FrameMs, result.averageDrawCalls,
            usage.ru_maxrss / 1024);
    }
    engine::Engine::Reset();
    window.reset();
    platform::Stop();
    return result.exitCode;
}
