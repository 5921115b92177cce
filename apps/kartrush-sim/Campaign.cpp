// `--campaign N`: levels 1..N in order on a kept record, the way a player goes through them. The
// autopilot races each level; a lost level is raced again, up to kTries times, and the campaign
// stops there if it is never won. Every race ends on the result screen, whose evaluation writes
// and saves the record, so the lines show what a player would have after each race. Between
// races the player upgrades the driver whenever the record pays for its next level (unless
// --no-upgrades); energy is not spent (the level briefing that takes it is the menu's).
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

#include "RaceRun.h"
#include "SimOptions.h"
#include "data/GlobalConst.h"
#include "data/IDTool.h"
#include "data/ModelData.h"
#include "engine/Engine.h"
#include "progress/PlayerData.h"
#include "scenes/RaceScene.h"

namespace {

/// Races of one level before the campaign gives up on it.
constexpr int kTries = 5;

struct CampaignLine {
    int race = 0;
    int level = 0;
    int attempt = 0;
    RaceResult run;
    int stars = 0;
    int missions = 0;
    int coins = 0;
    int jewels = 0;
    int openLevel = 0;
    int driver = 0;
};

/// Buys the selected driver's next levels while the record pays for them, as a player does on
/// the character screen between races. The number of levels bought.
int UpgradeDriver() {
    PlayerData& record = PlayerData::Instance();
    const ModelData& models = ModelData::Instance();
    int bought = 0;
    for (int id = record.GetSelectedModel(); IDTool::GetModelLevel(id) < models.GetMaxLevel(id); ++id) {
        const int next = id + 1;
        const ItemType currency =
            models.GetUpgradeCostType(next) == "Jewel" ? ItemType::Jewel : ItemType::Coin;
        const int cost = models.GetUpgradeCost(next);
        if (record.GetItemNum(currency) < cost) break;
        record.ReduceItemNum(currency, cost);
        record.UpdateModelState(next);
        record.SetSelectedModel(next);
        ++bought;
    }
    if (bought > 0) record.SaveData();
    return bought;
}

CampaignLine Line(int race, int level, int attempt, const RaceResult& run) {
    const PlayerData& record = PlayerData::Instance();
    CampaignLine l{race, level, attempt, run};
    l.stars = run.won ? run.result.iStarCount : 0;
    l.missions = run.won ? static_cast<int>(run.outcome.completeMissionIds.size()) : 0;
    // The place at the line (the live rank of a lost race runs on behind the finish).
    l.run.rank = run.outcome.finalRank;
    l.coins = record.GetItemNum(ItemType::Coin);
    l.jewels = record.GetItemNum(ItemType::Jewel);
    l.openLevel = record.GetCurrentChallengeLevel();
    l.driver = record.GetSelectedModel();
    return l;
}

void Print(const SimOptions& o, const CampaignLine& l) {
    if (o.json) {
        nlohmann::json j;
        j["race"] = l.race;
        j["level"] = l.level;
        j["attempt"] = l.attempt;
        j["mode"] = l.run.mode;
        j["seed"] = l.run.seed;
        j["won"] = l.run.won;
        j["rank"] = l.run.rank;
        j["stars"] = l.stars;
        j["missions"] = l.missions;
        j["coins"] = l.coins;
        j["jewels"] = l.jewels;
        j["openLevel"] = l.openLevel;
        j["driver"] = l.driver;
        j["playerUseTime"] = l.run.playerUseTime;
        std::printf("%s\n", j.dump().c_str());
        return;
    }
    std::printf("%-5d %-6d %-8d %-10s %-4s %-5d %-6d %-9d %-8d %-7d %-5d %-7d %.2f\n", l.race, l.level,
                l.attempt, l.run.mode.c_str(), l.run.won ? "yes" : "no", l.run.rank, l.stars, l.missions,
                l.coins, l.jewels, l.openLevel, l.driver, l.run.playerUseTime);
}

/// The record's totals at the end.
void PrintTotals(const SimOptions& o, int races, int levelsWon, int stoppedAt) {
    const PlayerData& record = PlayerData::Instance();
    int stars = 0;
    for (int s : record.GetLevelStarState())
        stars += s;
    int missions = 0;
    for (const std::string& entry : record.GetTextList("LevelMissionState")) {
        if (entry.empty()) continue;
        missions += 1;
        for (char c : entry)
            missions += c == '*';
    }
    nlohmann::json t;
    t["races"] = races;
    t["levelsWon"] = levelsWon;
    t["stoppedAt"] = stoppedAt;
    t["openLevel"] = record.GetCurrentChallengeLevel();
    t["stars"] = stars;
    t["missions"] = missions;
    t["driver"] = record.GetSelectedModel();
    nlohmann::json items;
    for (const auto& [kind, name] : kItemTypeNames.members) {
        const int n = record.GetItemNum(kind);
        if (n != 0) items[std::string(name)] = n;
    }
    t["items"] = items;
    if (o.json) {
        nlohmann::json j;
        j["totals"] = t;
        std::printf("%s\n", j.dump().c_str());
        return;
    }
    std::printf(
        "\nrecord after %d races: %d levels won, open level %d, %d stars, %d missions done, driver %d\n",
        races, levelsWon, record.GetCurrentChallengeLevel(), stars, missions, record.GetSelectedModel());
    std::string line;
    for (auto it = items.begin(); it != items.end(); ++it)
        line += (line.empty() ? "" : ", ") + it.key() + " " + std::to_string(it.value().get<int>());
    std::printf("items: %s\n", line.c_str());
    if (stoppedAt > 0) {
        std::printf("the campaign stopped at level %d: lost %d times in a row\n", stoppedAt, kTries);
    }
}

}  // namespace

int RunCampaign(const SimOptions& options) {
    RegisterRaceScene();
    if (!options.json) {
        std::printf("%-5s %-6s %-8s %-10s %-4s %-5s %-6s %-9s %-8s %-7s %-5s %-7s %s\n", "race", "level",
                    "attempt", "mode", "won", "rank", "stars", "missions", "coins", "jewels", "open",
                    "driver", "time");
    }
    const int last = std::min(options.campaign, GlobalConst::MaxLevel());
    int races = 0, levelsWon = 0, stoppedAt = 0, failures = 0;
    for (int level = 1; level <= last && stoppedAt == 0; ++level) {
        bool won = false;
        for (int attempt = 1; attempt <= kTries && !won; ++attempt) {
            if (options.upgrades && options.model == 0) UpgradeDriver();
            SimOptions o = options;
            o.level = level;
            o.endless = false;
            RaceResult run;
            const uint64_t seed = options.seed + static_cast<uint64_t>(races);
            ++races;
            if (!RunOneRace(o, seed, run) || run.end == "error") {
                ++failures;
                break;
            }
            won = run.won;
            Print(options, Line(races, level, attempt, run));
        }
        if (won) {
            ++levelsWon;
        } else {
            stoppedAt = level;
        }
    }
    PrintTotals(options, races, levelsWon, stoppedAt);
    engine::Engine::Reset();
    return failures == 0 ? 0 : 1;
}
