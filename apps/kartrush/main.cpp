// kartrush: the game in a window. Reads the command line and checks it (a level that does not
// exist, a race the tables cannot carry, a damaged table, a data folder another copy of the game
// holds are refused with their reason before any device opens), then starts the sound, the native
// layer and the window, opens the menu scene (or a race straight away) under the loading page and
// runs the loop at the game's frame rate. The player record is saved at every scene change, when the
// window goes to the background or loses focus, and when the game ends (window closed, Escape
// from the main menu, SIGTERM or SIGINT).
//
//   kartrush [--race LEVEL | --endless] [--window WxH | --phone SHAPE] [--safe-area T,B,L,R]
//            [--show-safe-area] [--fullscreen] [--fps N] [--seed N] [--gles] [--quality Q]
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
#include "SafeAreaGuide.h"
#include "data/DataError.h"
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
#include "platform/SimulatedPhone.h"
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

/// Everything the command line asks for.
struct GameOptions {
    platform::StartOptions start;
    std::string windowSize = "1280x720";
    /// --phone: the window and insets of a phone's screen; --safe-area: insets of its own.
    std::optional<platform::SimulatedPhone> phone;
    std::optional<platform::SafeAreaInsets> safeArea;
    bool showSafeArea = false;
    bool fullscreen = false, gles = false, verbose = false, diagnostics = false, autopilot = false;
    /// --quality: the quality level to draw at instead of the device's ("" for the device's).
    std::string quality;
    /// --race LEVEL (raceGiven) or --endless.
    bool raceGiven = false, endless = false;
    int level = 0;
    int fps = -1;
    long long seed = -1;
    std::string screenshot;
    double screenshotAt = 10.0;
    bool screenshotAtGiven = false;
    std::string showBox;
    /// The distribution and the platform messages, as the native layer sends them at start.
    platform::DesktopNativePlatform::StartMessages layerStart;

    bool raceChosen() const { return raceGiven || endless; }
};

/// "Object.Method=text" as a message of the native layer.
bool ParseMessage(const std::string& text, platform::DesktopNativePlatform::StartMessages::Message& out) {
    const size_t dot = text.find('.');
    const size_t eq = text.find('=');
    if (dot == std::string::npos || dot == 0 || eq == std::string::npos || eq < dot + 2) return false;
    out = {text.substr(0, dot), text.substr(dot + 1, eq - dot - 1), text.substr(eq + 1)};
    return true;
}

/// Reads the command line into `o`. An exit code when the program ends here: --help, or an
/// option that does not read.
std::optional<int> ReadOptions(int argc, char** argv, GameOptions& o) {
    o.start.programPath = argv[0];
    o.start.headless = false;
    CLI::App app{"Kart Rush"};
    app.add_option("--data-dir", o.start.dataDir, "Writable data directory (default: the player's)");
    app.add_option("--assets", o.start.assetsDir,
                   "Folder of the shipped data (default: found beside the program)");
    auto* window = app.add_option("--window", o.windowSize, "Window size, WIDTHxHEIGHT")
                       ->check([](const std::string& s) {
                           return std::regex_match(s, std::regex("[0-9]{2,5}x[0-9]{2,5}"))
                                      ? std::string()
                                      : std::string("expected WIDTHxHEIGHT");
                       });
    std::string phoneShape, safeArea;
    app.add_option("--phone", phoneShape,
                   "Play on a phone's screen: a window of its shape, 720 pixels across, whose camera "
                   "cut-out and home bar the HUD and the boxes keep clear of; 9:16, 9:19.5 or 9:21 held "
                   "upright, 16:9, 19.5:9 or 21:9 turned")
        ->excludes(window)
        ->type_name("SHAPE")
        ->check([](const std::string& s) {
            return platform::FindSimulatedPhone(s)
                       ? std::string()
                       : std::string("expected 9:16, 9:19.5, 9:21, 16:9, 19.5:9 or 21:9");
        });
    app.add_option("--safe-area", safeArea,
                   "The screen's insets that the HUD and the boxes keep clear of, as a phone reports them: "
                   "TOP,BOTTOM,LEFT,RIGHT in pixels (with --phone, in place of the phone's)")
        ->type_name("T,B,L,R")
        ->check([](const std::string& s) {
            return platform::ParseSafeAreaInsets(s) ? std::string()
                                                    : std::string("expected TOP,BOTTOM,LEFT,RIGHT in pixels");
        });
    app.add_flag("--show-safe-area", o.showSafeArea,
                 "Tint the window outside the safe area and outline the safe area (with --phone or "
                 "--safe-area)");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
    app.add_option("--seed", o.seed, "Random seed");
    auto* race = app.add_option("--race", o.level, "Race this level straight away");
    auto* wujin = app.add_flag("--endless", o.endless, "Race the endless mode straight away");
    race->excludes(wujin);
    app.add_option("--fps", o.fps, "Frame rate cap (0: uncapped; default: the game's 30)")
        ->check(CLI::NonNegativeNumber);
    auto* shot = app.add_option("--screenshot", o.screenshot,
                                "Save the race or the menu as a PNG at --screenshot-at and exit");
    auto* shotAt =
        app.add_option("--screenshot-at", o.screenshotAt,
                       "Seconds into the race, or since the menu appeared, for --screenshot (default 10)")
            ->check(CLI::NonNegativeNumber)
            ->needs(shot);
    app.add_option("--show", o.showBox,
                   "Open a box by its module's name once the scene is ready (e.g. Shop); a box of the race "
                   "only (such as GamePause, or PropTips) opens over a race, and with --screenshot, "
                   "--screenshot-at counts from its opening (default 1 s)")
        ->check([](const std::string& name) {
            return name == "PropTips" || ModuleFromName(name) ? std::string()
                                                              : std::string("no module of that name");
        });
    app.add_flag("--gles", o.gles, "Draw with OpenGL ES 3.0, as on a phone");
    app.add_option("--quality", o.quality,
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
    app.add_flag("-v,--verbose", o.verbose, "Print the game's log");
    app.add_flag("--diagnostics", o.diagnostics,
                 "Show the diagnostics overlay from the start (F3 toggles it)");
    app.add_flag("--autopilot", o.autopilot,
                 "The computer drives the player's car (soak runs, measurements)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    o.raceGiven = race->count() > 0;
    if (!phoneShape.empty()) o.phone = platform::FindSimulatedPhone(phoneShape);
    if (!safeArea.empty()) o.safeArea = platform::ParseSafeAreaInsets(safeArea);
    o.screenshotAtGiven = shotAt->count() > 0;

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
    o.layerStart.platformType = static_cast<int>(chosen->platform);
    o.layerStart.channelType = static_cast<int>(chosen->channel);
    o.layerStart.payVersionType = static_cast<int>(chosen->payVersion);
    for (const std::string& m : messages) {
        platform::DesktopNativePlatform::StartMessages::Message parsed;
        if (!ParseMessage(m, parsed)) {
            std::fprintf(stderr, "kartrush: --platform-message %s: expected OBJECT.METHOD=TEXT\n", m.c_str());
            return 2;
        }
        o.layerStart.extra.push_back(std::move(parsed));
    }
    return std::nullopt;
}

/// Whether the race asked for can be run: the level exists and the tables carry it. An exit code
/// (after saying why) when it cannot. Needs the shipped data, so it runs once the platform has
/// started, and before any device opens.
std::optional<int> CheckRace(const GameOptions& o) {
    if (o.raceGiven && (o.level < 1 || o.level > GlobalConst::MaxLevel())) {
        std::fprintf(stderr, "kartrush: --race %d: there is no such level; the levels are 1 to %d\n", o.level,
                     GlobalConst::MaxLevel());
        return 2;
    }
    if (o.raceChosen()) {
        // A race the tables cannot carry is refused with its reason before a window opens.
        const int model = PlayerData::Instance().GetSelectedModel();
        if (auto problem = RaceDataCheck::CheckRace(o.endless, o.level, model)) {
            std::fprintf(stderr, "kartrush: %s\n", problem->message.c_str());
            return 2;
        }
    }
    return std::nullopt;
}

/// Opens the sound, the native layer and the window and plays until the game ends.
int Run(GameOptions& o, Clock::time_point launched) {
    if (o.seed >= 0) engine::Random::InitState(static_cast<uint64_t>(o.seed));
    platform::OpenSoundDevice();

    platform::WindowOptions wo;
    std::sscanf(o.windowSize.c_str(), "%dx%d", &wo.width, &wo.height);
    // The desktop stands in for the phone's layer, which reports the screen's insets.
    platform::SafeAreaInsets insets;
    if (o.phone) {
        wo.width = o.phone->width;
        wo.height = o.phone->height;
        insets = o.phone->insets;
    }
    if (o.safeArea) insets = *o.safeArea;
    platform::NativeSafeArea::Report(insets);
    wo.fullscreen = o.fullscreen;
    wo.preferGLES = o.gles;
    auto window = platform::Window::Open(wo);
    if (!window) {
        std::fprintf(stderr,
                     "kartrush: cannot open a window with OpenGL 3.3 or ES 3.0 (see the log with -v)\n");
        return 1;
    }

    platform::DesktopNativePlatform::Hooks hooks;
    hooks.quit = [] { engine::Engine::Quit(); };
    hooks.about = [](bool moreGames) { AboutBox::Open(moreGames); };
    auto layer = std::make_unique<platform::DesktopNativePlatform>(std::move(o.layerStart), std::move(hooks));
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
    const std::optional<UISceneModuleType> showModule = ModuleFromName(o.showBox);
    const bool raceBox =
        o.showBox == "PropTips" || (showModule && ModuleInfo(*showModule).raceStep > 0 &&
                                    (o.raceChosen() || ModuleInfo(*showModule).menuStep == 0));
    if (o.raceChosen() || raceBox) {
        PlayerData& record = PlayerData::Instance();
        record.SetGameMode(o.endless ? PlayerData::GameMode::WuJin : PlayerData::GameMode::Level);
        if (o.raceGiven) record.SetSelectedLevel(o.level);
        GlobalConst::SceneName = SceneType::GameScene;
    }
    DesktopRace::Create()->showBox = raceBox ? o.showBox : std::string();
    DiagnosticsOverlay::Create()->SetShown(o.diagnostics);
    MenuFallback::Create();
    if (o.showSafeArea) SafeAreaGuide::Create();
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
    platform::LoopOptions loop;
    TutorialFinger finger;
    if (o.autopilot) {
        // The autopilot drives, gives up a revive offer and taps the tutorial's steps as the
        // headless races do.
        engine::Engine::AddHook(engine::FramePhase::BeforeFrame, [] { SeatAutopilot(); });
        loop.afterEvents = [&finger] { finger.Feed(); };
    }
    loop.fpsOverride = o.fps;
    if (!o.screenshot.empty()) {
        // A picture of a given moment: every frame lasts 1/30 s of game time, so the picture is
        // the same on any machine.
        loop.fixedFrameSeconds = 1.0f / 30.0f;
        loop.screenshotFile = o.screenshot;
        if (raceBox) {
            // The seconds count from the box's opening.
            const double at = o.screenshotAtGiven ? o.screenshotAt : 1.0;
            loop.screenshotWhen = [at] {
                return DesktopRace::Instance && DesktopRace::Instance->shownTime() >= at;
            };
        } else {
            // In a race, the seconds count from the race scene's start; in the menu, from the menu
            // scene's first frame (the loading page shows for the first two seconds or so).
            const bool inRace = GlobalConst::SceneName == SceneType::GameScene;
            loop.screenshotWhen = [at = o.screenshotAt, inRace, &menuStart] {
                if (inRace) return DesktopRace::Instance && DesktopRace::Instance->raceTime() >= at;
                return menuStart >= 0.0 && engine::Time::time() - menuStart >= at;
            };
        }
    }
    platform::LoopResult result = platform::RunDesktopLoop(*window, loop);
    engine::Engine::RemoveHook(timing);
    if (o.verbose && firstMenuFrame >= 0.0)
        std::printf("first menu frame %.3f s after launch, menu handed over at %.3f s\n", firstMenuFrame,
                    menuShown);
    if (o.verbose) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf(
            "%lld frames, median %.2f ms, 95th percentile %.2f ms, %.1f draw calls, peak memory %ld MB\n",
            result.frames, result.medianFrameMs, result.p95FrameMs, result.averageDrawCalls,
            usage.ru_maxrss / 1024);
    }
    engine::Engine::Reset();
    window.reset();
    return result.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point launched = Clock::now();
    GameOptions options;
    if (auto done = ReadOptions(argc, argv, options)) return *done;

    engine::Log::SetEnabled(options.verbose);
    // A developer's run keeps the log on (the menu's log switch turns it off otherwise).
    engine::Application::isEditor = options.verbose;
    QualitySetting::forced = QualitySetting::LevelFromName(options.quality);
    std::string why;
    if (!platform::Start(options.start, &why)) {
        std::fprintf(stderr, "kartrush: %s\n", why.c_str());
        // A player who started the game from a menu sees no terminal.
        if (options.screenshot.empty()) platform::ShowProblem("Kart Rush cannot start", why);
        return 1;
    }
    int rc = 0;
    try {
        if (auto refused = CheckRace(options)) {
            rc = *refused;
        } else {
            rc = Run(options, launched);
        }
    } catch (const TableLoadError& e) {
        // A table that does not load is a broken build of the game's data: said, never a crash.
        std::fprintf(stderr, "kartrush: the game's data is damaged: %s\n", e.what());
        rc = 2;
    }
    platform::Stop();
    return rc;
}
