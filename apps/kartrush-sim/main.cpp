// kartrush-sim: the game without a window or sound. Runs races with an autopilot in the
// player's seat, checks the shipped data, or just runs the engine for a number of frames.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "SimOptions.h"
#include "data/DataError.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "platform/Bootstrap.h"
#include "progress/PlayerData.h"

namespace {

int RunEmpty(const SimOptions& o) {
    engine::Random::InitState(o.seed);
    engine::Engine::RunFrames(o.frames, o.frameSeconds);
    std::printf("ran %lld frames (%lld physics steps), seed %llu\n", engine::Time::frameCount(),
                engine::Time::fixedStepCount(), static_cast<unsigned long long>(o.seed));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    SimOptions o;
    o.programPath = argv[0];
    bool verbose = false;
    CLI::App app{"Kart Rush headless simulator"};
    app.add_option("--assets", o.assetsDir, "Folder of the shipped data (default: found beside the program)");
    app.add_option("--data-dir", o.dataDir, "Writable data directory (default: the player's)");
    app.add_option("--seed", o.seed, "Random seed");
    app.add_option("--frames", o.frames, "Run an empty scene for this many frames");
    app.add_flag("--check-data", o.checkData, "Check every table and every reference between them");
    auto* level = app.add_option("--level", o.level, "Race this level");
    auto* endless = app.add_flag("--endless", o.endless, "Race the endless mode");
    level->excludes(endless);
    auto* campaign =
        app.add_option("--campaign", o.campaign, "Play levels 1..N in order on the record of --data-dir")
            ->check(CLI::PositiveNumber);
    campaign->excludes(level)->excludes(endless);
    bool noUpgrades = false;
    app.add_flag("--no-upgrades", noUpgrades, "The campaign keeps the driver it starts with")
        ->needs(campaign);
    app.add_option("--model", o.model, "The player's model id (default: the record's selection)");
    app.add_option("--races", o.races, "Races in a row, each with seed + i")->check(CLI::PositiveNumber);
    app.add_option("--skill", o.skill,
                   "How well the autopilot drives: 0 a new player, 0.5 a fair one, 1 an expert")
        ->check(CLI::Range(0.0f, 1.0f));
    app.add_flag("--json", o.json, "One JSON object per race");
    app.add_flag("-v,--verbose", verbose, "Print the game's log");
    CLI11_PARSE(app, argc, argv);
    o.upgrades = !noUpgrades;

    engine::Log::SetEnabled(verbose);
    // Races start from the default record in a fresh folder unless told otherwise, so that a run
    // never changes the player's own record.
    std::filesystem::path scratch;
    if ((o.level > 0 || o.endless || o.campaign > 0) && o.dataDir.empty()) {
        scratch = std::filesystem::temp_directory_path() /
                  ("kartrush-sim-" + std::to_string(static_cast<unsigned long long>(::getpid())));
        std::filesystem::create_directories(scratch);
        o.dataDir = scratch.string();
    }
    std::string why;
    if (!platform::Start({o.programPath, o.assetsDir, o.dataDir, true}, &why)) {
        std::fprintf(stderr, "kartrush-sim: %s\n", why.c_str());
        return 1;
    }
    int rc = 0;
    try {
        // The game's start-up reads the player record first (a new player's is written now); the
        // data check leaves the player's files alone.
        if (!o.checkData) PlayerData::Instance();
        if (o.checkData) {
            rc = RunCheckData(o);
        } else if (o.campaign > 0) {
            rc = RunCampaign(o);
        } else if (o.level > 0 || o.endless) {
            rc = RunRaces(o);
        } else {
            rc = RunEmpty(o);
        }
    } catch (const TableLoadError& e) {
        // A table that does not load is a broken build of the data: said, never a crash.
        std::fprintf(stderr, "kartrush-sim: the game's data is damaged: %s\n", e.what());
        rc = 2;
    }
    platform::Stop();
    if (!scratch.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    return rc;
}
