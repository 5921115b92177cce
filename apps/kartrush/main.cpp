// kartrush: the game in a window. Reads the command line, starts the platform, its native layer
// and the window, opens the menu scene (or a race straight away) under the loading page and runs
// the loop at the game's frame rate. The player record is saved at every scene change, when the
// window goes to the background or loses focus, and when the game ends (window closed, Escape
// from the main menu, SIGTERM or SIGINT).
//
//   kartrush [--race LEVEL | --endless] [--window WxH] [--fullscreen] [--fps N] [--seed N] [--gles]
//            [--quality Q]
//            [--data-dir D] [--assets D] [--screenshot FILE --screenshot-at SECONDS] [--show MODULE]
//            [--distribution PLATFORM,CHANNEL,PAYVERSION] [--platform-message OBJECT.METHOD=TEXT]...
#include <CLI/CLI.hpp>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "DesktopRace.h"
#include "MenuFallback.h"
#include "data/GlobalConst.h"
#include "data/RaceDataCheck.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/Bootstrap.h"
#include "platform/DesktopLoop.h"
#include "platform/DesktopNativePlatform.h"
#include "platform/SandboxStore.h"
#include "platform/Window.h"
#include "progress/PlayerData.h"
#include "scenes/AutopilotRace.h"
#include "scenes/Scenes.h"
#include "ui/AboutBox.h"
#include "ui/DiagnosticsOverlay.h"
#include "ui/LoadingPage.h"
#include "ui/PlatformSetting.h"
#include "ui/QualitySetting.h"
#include "ui/UIModuleManager.h"
#include "ui/UIModuleTable.h"

#ifndef KR_DISTRIBUTION
#define KR_DISTRIBUTION "YiDong,Default,LiBaoBai"
#endif

namespace {

using Clock = std::chrono::steady_clock;

/// "Object.Method=text" as a message of the native layer.
bool ParseMessage(const std::string& text, platform::DesktopNativePlatform::StartMessages::Message& out) {
    const size_t dot = text.find('.');
    const size_t eq = text.find('=');
    if (dot == std::string::npos || dot == 0 || eq == std::string::npos || eq < dot + 2) return false;
    out = {text.substr(0, dot), text.substr(dot + 1, eq - dot - 1), text.substr(eq + 1)};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point launched = Clock::now();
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
    auto* shot = app.add_option("--screenshot", screenshot,
                                "Save the race or the menu as a PNG at --screenshot-at and exit");
    app.add_option("--screenshot-at", screenshotAt,
                   "Seconds into the race, or since the menu appeared, for --screenshot (default 10)")
        ->check(CLI::NonNegativeNumber)
        ->needs(shot);
    std::string showBox;
    app.add_option("--show", showBox,
                   "Open a box by its module's name once the scene is ready (e.g. Shop); a box of the race "
                   "only (such as GamePause, or PropTips) opens over a race, and with --screenshot, "
                   "--screenshot-at counts from its opening (default 1 s)")
        ->check([](const std::string& name) {
            return name == "PropTips" || ModuleFromName(name) ? std::string()
                                                              : std::string("no module of that name");
        });
    bool gles = false;
    app.add_flag("--gles", gles, "Draw with OpenGL ES 3.0, as on a phone");
    std::string quality;
    app.add_option("--quality", quality,
                   "Draw at this quality level instead of the device's: High, Middle or Low")
        ->check([](const std::string& s) {
            return QualitySetting::LevelFromName(s) ? std::string() : "expected High, Middle or Low";
        });
    std::string distribution = KR_DISTRIBUTION;
    app.add_option("--distribution", distribution,
                   "The distribution to play as: PLATFORM,CHANNEL,PAYVERSION or a pay version "
                   "(default " KR_DISTRIBUTION ")")
        ->envname("KARTRUSH_DISTRIBUTION");
    std::vector<std::string> messages;
    app.add_option("--platform-message", messages,
                   "A message of the platform layer at start-up, OBJECT.METHOD=TEXT (e.g. "
                   "PlatformSetting.SetShowMoreGame=true)");
    app.add_flag("-v,--verbose", verbose, "Print the game's log");
    bool autopilot = false, diagnostics = false;
    app.add_flag("--diagnostics", diagnostics, "Show the diagnostics overlay from the start (F3 toggles it)");
    app.add_flag("--autopilot", autopilot, "The computer drives the player's car (soak runs, measurements)");
    CLI11_PARSE(app, argc, argv);

    auto chosen = PlatformSetting::ParseDistribution(distribution);
    if (!chosen) {
        std::fprintf(stderr,
                     "kartrush: --distribution %s: expected PLATFORM,CHANNEL,PAYVERSION (e.g. "
                     "YiDong,Default,LiBaoBai) "
                     "or a pay version (LiBaoBai, LiBaoHei, ShenHe, ChangWan, XiaoMiShenHe, XiaoMiTuiGuang, "
                     "GuangDian)\n",
                     distribution.c_str());
        return 2;
    }
    platform::DesktopNativePlatform::StartMessages layerStart;
    layerStart.platformType = static_cast<int>(chosen->platform);
    layerStart.channelType = static_cast<int>(chosen->channel);
    layerStart.payVersionType = static_cast<int>(chosen->payVersion);
    for (const std::string& m : messages) {
        platform::DesktopNativePlatform::StartMessages::Message parsed;
        if (!ParseMessage(m, parsed)) {
            std::fprintf(stderr, "kartrush: --platform-message %s: expected OBJECT.METHOD=TEXT\n", m.c_str());
            return 2;
        }
        layerStart.extra.push_back(std::move(parsed));
    }

    engine::Log::SetEnabled(verbose);
    // A developer's run keeps the log on (the menu's log switch turns it off otherwise).
    engine::Application::isEditor = verbose;
    QualitySetting::forced = QualitySetting::LevelFromName(quality);
    if (!platform::Start(start)) return 1;
    if (race->count() > 0 && (level < 1 || level > GlobalConst::MaxLevel())) {
        std::fprintf(stderr, "kartrush: --race %d: there is no such level; the levels are 1 to %d\n", level,
                     GlobalConst::MaxLevel());
        platform::Stop();
        return 2;
    }
    if (race->count() > 0 || endless) {
        // A race the tables cannot carry is refused with its reason before a window opens.
        const int model = PlayerData::Instance().GetSelectedModel();
        if (auto problem = RaceDataCheck::CheckRace(endless, level, model)) {
            std::fprintf(stderr, "kartrush: %s\n", problem->message.c_str());
            platform::Stop();
            return 2;
        }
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

    platform::DesktopNativePlatform::Hooks hooks;
    hooks.quit = [] { engine::Engine::Quit(); };
    hooks.about = [](bool moreGames) { AboutBox::Open(moreGames); };
    auto layer = std::make_unique<platform::DesktopNativePlatform>(std::move(layerStart), std::move(hooks));
    // The desktop's store: test purchases on a sheet of the game's own, journalled beside the record.
    layer->SetStore(std::make_unique<platform::SandboxStore>(
        std::filesystem::path(engine::Application::persistentDataPath) /
        platform::SandboxStore::kJournalName));
    platform::NativePlatform::Set(std::move(layer));

    // The first scene: the menu, or the race when one is asked for. Its manager makes the run's
    // objects (the settings object, the loading page) and the page shows until it is ready.
    RegisterScenes();
    GlobalConst::SceneName = SceneType::UIScene;
    // A box of the race opens over a race (the chosen one, or the record's level) two seconds
    // after its start; any other box opens in the scene once its boxes are made.
    const bool raceChosen = endless || race->count() > 0;
    const std::optional<UISceneModuleType> showModule = ModuleFromName(showBox);
    const bool raceBox = showBox == "PropTips" || (showModule && ModuleInfo(*showModule).raceStep > 0 &&
                                                   (raceChosen || ModuleInfo(*showModule).menuStep == 0));
    if (raceChosen || raceBox) {
        PlayerData& record = PlayerData::Instance();
        record.SetGameMode(endless ? PlayerData::GameMode::WuJin : PlayerData::GameMode::Level);
        if (!endless && race->count() > 0) record.SetSelectedLevel(level);
        GlobalConst::SceneName = SceneType::GameScene;
    }
    DesktopRace::Create()->showBox = raceBox ? showBox : std::string();
    DiagnosticsOverlay::Create()->SetShown(diagnostics);
    MenuFallback::Create();
    engine::SceneManager::LoadScene(SceneTypeName(GlobalConst::SceneName));

    // When the first frame of the menu was drawn and when the page handed it over (seconds since
    // launch), and the game time of the menu's first frame.
    double firstMenuFrame = -1.0, menuShown = -1.0, menuStart = -1.0;
    const int timing = engine::Engine::AddHook(engine::FramePhase::EndOfFrame, [&] {
        const engine::Scene* scene = engine::SceneManager::GetActiveScene();
        if (!scene || scene->name() != "UIScene") return;
        const double now = std::chrono::duration<double>(Clock::now() - launched).count();
        if (firstMenuFrame < 0.0) {
            firstMenuFrame = now;
            menuStart = engine::Time::time();
        }
        if (menuShown < 0.0 && LoadingPage::HasInstance() && !LoadingPage::Instance()->isLoading)
            menuShown = now;
    });
    if (showModule && !raceBox) {
        // Once, when the scene's boxes are made and the loading page has handed it over.
        engine::Engine::AddHook(engine::FramePhase::BeforeFrame,
                                [module = *showModule, done = false]() mutable {
                                    UIModuleManager* boxes = UIModuleManager::Current();
                                    if (done || !boxes || !boxes->allBoxesCreated() ||
                                        !LoadingPage::HasInstance() || LoadingPage::Instance()->isLoading)
                                        return;
                                    done = true;
                                    boxes->ShowModule(module);
                                });
    }
    if (autopilot) {
        // The autopilot drives, and gives up a revive offer as the headless races do.
        engine::Engine::AddHook(engine::FramePhase::BeforeFrame, [] { SeatAutopilot(); });
    }

    platform::LoopOptions loop;
    loop.fpsOverride = fps;
    if (!screenshot.empty()) {
        // A picture of a given moment: every frame lasts 1/30 s of game time, so the picture is
        // the same on any machine.
        loop.fixedFrameSeconds = 1.0f / 30.0f;
        loop.screenshotFile = screenshot;
        if (raceBox) {
            // The seconds count from the box's opening.
            const double at = app.count("--screenshot-at") ? screenshotAt : 1.0;
            loop.screenshotWhen = [at] {
                return DesktopRace::Instance && DesktopRace::Instance->shownTime() >= at;
            };
        } else {
            // In a race, the seconds count from the race scene's start; in the menu, from the menu
            // scene's first frame (the loading page shows for the first two seconds or so).
            const bool inRace = GlobalConst::SceneName == SceneType::GameScene;
            loop.screenshotWhen = [screenshotAt, inRace, &menuStart] {
                if (inRace) return DesktopRace::Instance && DesktopRace::Instance->raceTime() >= screenshotAt;
                return menuStart >= 0.0 && engine::Time::time() - menuStart >= screenshotAt;
            };
        }
    }
    platform::LoopResult result = platform::RunDesktopLoop(*window, loop);
    engine::Engine::RemoveHook(timing);
    if (verbose && firstMenuFrame >= 0.0)
        std::printf("first menu frame %.3f s after launch, menu handed over at %.3f s\n", firstMenuFrame,
                    menuShown);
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
