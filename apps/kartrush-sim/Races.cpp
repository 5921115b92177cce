// Headless races: the race scene from loading to the result hand-over, with the autopilot in the
// player's seat, as fast as the machine allows.
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <string>

#include <vector>

#include "RaceRun.h"
#include "SimOptions.h"
#include "data/GameLevelModel.h"
#include "data/GlobalConst.h"
#include "data/RaceDataCheck.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/PropControl.h"
#include "progress/PlayerData.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "race/RaceAutopilot.h"
#include "race/RaceOutcome.h"
#include "scenes/HeadlessRace.h"
#include "scenes/RaceScene.h"

namespace {

/// A level race that has not handed over after this much game time is stuck. An endless run ends
/// when a lap's allowance runs out and the revival is declined; one that still lasts this long
/// is stopped and reported as capped (a safety net, not the way runs end).
constexpr double kMaxRaceSeconds = 7200.0;

}  // namespace

bool RunOneRace(const SimOptions& o, uint64_t seed, RaceResult& out) {
    engine::Engine::Reset();
    engine::Random::InitState(seed);
    SelectRace(o.endless ? PlayerData::GameMode::WuJin : PlayerData::GameMode::Level, o.level, o.model);

    const auto wallStart = std::chrono::steady_clock::now();
    HeadlessRace::Load();
    bool autopilot = false;
    while (true) {
        // The tutorial's steps wait for the player's tap.
        if (!HeadlessRace::AnswerTutorialStep(o.frameSeconds)) engine::Engine::Frame(o.frameSeconds);
        if (!autopilot && PlayerCarControl::Instance) {
            SeatAutopilot();
            PlayerCarControl::Instance->gameObject()->GetComponent<RaceAutopilot>()->SetSkill(o.skill);
            autopilot = true;
        }
        // The gift box's offer: the player takes a free gift and passes on a paid one.
        HeadlessRace::AnswerGiftOffer();
        if (HeadlessRace::Over()) break;
        if (engine::Time::time() > kMaxRaceSeconds) {
            if (o.endless) {
                out.end = "cap";
                break;
            }
            std::fprintf(stderr, "race with seed %llu did not end within %.0f s of game time\n",
                         static_cast<unsigned long long>(seed), kMaxRaceSeconds);
            return false;
        }
    }
    out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    const CarManager* manager = CarManager::Instance.get();
    const GameData* data = GameData::Instance.get();
    const CarMove* player = manager ? manager->playerCarMove : nullptr;
    out.level = o.endless ? 0 : o.level;
    out.mode = manager ? std::string(GameLevelModelName(manager->gameLevelModel)) : "";
    out.seed = seed;
    out.model = player ? player->carId : 0;
    out.skill = o.skill;
    out.won = data && data->IsWin;
    out.rank = data ? data->GetRank() : 0;
    out.playerUseTime = manager ? manager->playerUseTime : 0.0f;
    out.moveLen = player ? player->moveLen : 0.0f;
    out.laps = player ? player->circleCount - 1 : 0;
    out.coins = data ? data->GetCurCoin() : 0;
    out.crashes = data ? data->GetCrashCount() : 0;
    out.trafficKnocked = data ? data->GetCrashCarCount() : 0;
    out.opponents =
        manager ? static_cast<int>(manager->carMoveList.size() + manager->eliminatedCarList.size()) - 1 : 0;
    out.itemUseCount = data ? data->GetItemUseCount() : 0;
    out.beHitCount = data ? data->GetBeHitCount() : 0;
    if (manager) {
        for (size_t i = 1; i < manager->propConList.size(); ++i) {
            const PropControl* prop = manager->propConList[i];
            out.opponentItemUses.push_back(prop ? prop->usePropCount : 0);
        }
        for (const CarMove* car : manager->eliminatedCarList) {
            const PropControl* prop = car->GetComponent<PropControl>();
            out.opponentItemUses.push_back(prop ? prop->usePropCount : 0);
        }
    }
    out.steps = engine::Time::fixedStepCount();
    if (out.end == "result") {
        // What the result screen writes into the record (and saves).
        out.outcome = RaceOutcome::FromRace();
        out.result = LevelResult::Evaluate(out.outcome);
    }
    if (manager && !manager->raceError.empty()) {
        out.end = "error";
        std::fprintf(stderr, "%s, seed %llu: the race cannot go on: %s\n",
                     o.endless ? "The endless mode" : ("Level " + std::to_string(o.level)).c_str(),
                     static_cast<unsigned long long>(seed), manager->raceError.c_str());
    }
    return true;
}

namespace {

// One object per line. The keys come out in alphabetical order, not in the order set here, and two
// differ from their fields: `crashes` is written as crashCount and `trafficKnocked` as
// crashCarCount.
void PrintJson(const RaceResult& r) {
    nlohmann::json j;
    j["level"] = r.level;
    j["mode"] = r.mode;
    j["seed"] = r.seed;
    j["model"] = r.model;
    j["skill"] = r.skill;
    j["won"] = r.won;
    j["rank"] = r.rank;
    j["playerUseTime"] = r.playerUseTime;
    j["moveLen"] = r.moveLen;
    j["laps"] = r.laps;
    j["coins"] = r.coins;
    j["crashCount"] = r.crashes;
    j["crashCarCount"] = r.trafficKnocked;
    j["opponents"] = r.opponents;
    j["itemUseCount"] = r.itemUseCount;
    j["beHitCount"] = r.beHitCount;
    j["opponentItemUses"] = r.opponentItemUses;
    j["steps"] = r.steps;
    j["wallSeconds"] = r.wallSeconds;
    j["end"] = r.end;
    std::printf("%s\n", j.dump().c_str());
}

}  // namespace

int RunRaces(const SimOptions& o) {
    // A race the tables cannot carry is refused before it starts, as the game refuses it.
    const int model = o.model > 0 ? o.model : PlayerData::Instance().GetSelectedModel();
    if (auto problem = RaceDataCheck::CheckRace(o.endless, o.level, model)) {
        std::fprintf(stderr, "%s\n", problem->message.c_str());
        return 1;
    }
    RegisterRaceScene();
    if (!o.json) {
        std::printf("%-6s %-10s %-8s %-4s %-5s %-10s %-10s %-5s %-6s %-6s %-6s %-6s %-8s %-8s %s\n", "level",
                    "mode", "seed", "won", "rank", "time", "distance", "laps", "coins", "items", "hits",
                    "opp", "steps", "wall s", "end");
    }
    int failures = 0;
    for (int i = 0; i < o.races; ++i) {
        RaceResult r;
        if (!RunOneRace(o, o.seed + static_cast<uint64_t>(i), r)) {
            ++failures;
            continue;
        }
        if (r.end == "error") ++failures;
        if (o.json) {
            PrintJson(r);
        } else {
            int opponentUses = 0;
            for (int n : r.opponentItemUses)
                opponentUses += n;
            std::printf(
                "%-6d %-10s %-8llu %-4s %-5d %-10.2f %-10.1f %-5d %-6d %-6d %-6d %-6d %-8lld %-8.3f %s\n",
                r.level, r.mode.c_str(), static_cast<unsigned long long>(r.seed), r.won ? "yes" : "no",
                r.rank, r.playerUseTime, r.moveLen, r.laps, r.coins, r.itemUseCount, r.beHitCount,
                opponentUses, r.steps, r.wallSeconds, r.end.c_str());
        }
    }
    engine::Engine::Reset();
    return failures == 0 ? 0 : 1;
}
