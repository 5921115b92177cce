#pragma once
// What the end of a race writes into the player record, and what the result screen shows of it.
//
// A won level adds the race's coins (by the coin bonus), colour eggs and collected fruit, stores
// the stars (never fewer than before) with the one-time gift of each new star tier, the completed
// missions and the next open level (up to the last level), and reports to the daily missions and
// the achievements. A lost level only counts the failure. An endless run adds its coins, eggs and
// the jewels for its distance. Each evaluation ends with one save of the whole record, so a crash
// later on the result screen loses nothing of the race.
//
//   const RaceOutcome race = RaceOutcome::FromRace();
//   LevelResult result = LevelResult::Evaluate(race);
#include <string>
#include <utility>
#include <vector>

#include "data/GameLevelModel.h"
#include "data/ItemType.h"
#include "race/RaceOutcome.h"

struct LevelResult {
    /// Highest level that can become open.
    static constexpr int iMaxLevel = 55;

    /// What a finished race leaves behind for its result (the race core's).
    using Outcome = RaceOutcome;

    /// One reward of a star gift.
    struct Gift {
        int stars = 0;  // the tier
        ItemType kind = ItemType::Coin;
        int count = 0;
    };

    bool endless = false;
    bool isWin = false;
    /// Level of the race, and the open level before and after the result.
    int iCurLevel = 0;
    int iOldChallengeLevel = 0;
    int iNewChallengeLevel = 0;
    /// Stars of this race, and the level's best before it.
    int iStarCount = 0;
    int iOldStarCount = 0;
    /// This win opened the endless mode: the menu shows the unlock tip next.
    bool showLockTip = false;
    /// Coins, jewels and eggs added, and the distance of an endless run (whole metres).
    int coins = 0;
    int jewels = 0;
    int eggs = 0;
    int distance = 0;
    /// The collected kinds granted, in order.
    std::vector<std::pair<ItemType, int>> items;
    /// The star gifts granted by this result.
    std::vector<Gift> gifts;
    /// "No. 2", or the seconds raced followed by "(s)".
    std::string scoreText;
    /// The record was saved.
    bool saved = false;

    /// Runs the evaluation for the outcome's mode and result, writes the record and saves it.
    static LevelResult Evaluate(const Outcome& race);
    /// The rewarded video's payout: the race's coins and collected items once more, saved.
    static void GrantAgain(const Outcome& race, const LevelResult& shown);

    /// Whether the distribution shows the endless-mode unlock tip (all but ShenHe, ChangWan,
    /// GuangDian).
    static bool DistributionShowsTips();
    /// Coins a race earns: the collected coins times the coin bonus, rounded.
    static int RaceCoins(const Outcome& race);

private:
    static LevelResult EvaluateEndless(const Outcome& race);
    static LevelResult EvaluateWon(const Outcome& race);
    static LevelResult EvaluateLost(const Outcome& race);
    void GrantItems(const Outcome& race);
    void SaveStars(int level);
    static void ReportWin(const Outcome& race);
};
