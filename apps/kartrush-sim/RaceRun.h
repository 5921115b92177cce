#pragma once
// One headless race from loading to its result, with the autopilot in the player's seat: what
// `--level`, `--endless` and `--campaign` run.
#include <cstdint>
#include <string>
#include <vector>

#include "SimOptions.h"
#include "progress/LevelResult.h"

struct RaceResult {
    int level = 0;
    std::string mode;
    uint64_t seed = 0;
    /// The player's model and the autopilot's skill.
    int model = 0;
    float skill = 0.0f;
    bool won = false;
    int rank = 0;
    float playerUseTime = 0.0f;
    float moveLen = 0.0f;
    int laps = 0;
    int coins = 0;
    int crashes = 0;
    int trafficKnocked = 0;
    int opponents = 0;
    /// Items the player used, weapon hits the player took, and the items each opponent used.
    int itemUseCount = 0;
    int beHitCount = 0;
    std::vector<int> opponentItemUses;
    long long steps = 0;
    double wallSeconds = 0.0;
    /// "result" when the race handed over to its result, "cap" when an endless run was stopped,
    /// "error" when the race could not go on (the reason is printed to stderr).
    std::string end = "result";
    /// The race's outcome and what its result wrote into the record (as the result screen does).
    RaceOutcome outcome;
    LevelResult result;
};

/// Races `o.level` (or the endless mode) with `seed` from a fresh engine until the race has handed
/// over to its result, and evaluates it into the record; false (with a message) when a level race
/// never ends.
bool RunOneRace(const SimOptions& o, uint64_t seed, RaceResult& out);
