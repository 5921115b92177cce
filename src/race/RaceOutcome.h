#pragma once
// What a finished race leaves behind for its result: read from the race state, the race manager
// and the race's setup once the race has handed over (the result evaluates it into the record).
//
//   const RaceOutcome race = RaceOutcome::FromRace();
#include <utility>
#include <vector>

#include "data/GameLevelModel.h"
#include "data/ItemType.h"

struct RaceOutcome {
    bool endless = false;
    /// The level raced (0 in endless mode).
    int level = 0;
    bool isWin = false;
    /// Coins collected (already times the race's coin multiplier).
    int curCoin = 0;
    /// Coin bonus of the character's skill, 1 without one.
    float addCoinPecent = 1.0f;
    int curEggCount = 0;
    /// Fruit and collectibles of the race by kind, in the race's order.
    std::vector<std::pair<ItemType, int>> rewardDic;
    int itemUseCount = 0;
    /// Stars and completed missions (the mission board's).
    int starCount = 0;
    std::vector<int> completeMissionIds;
    GameLevelModel gameLevelModel = GameLevelModel::Rank;
    int finalRank = 0;
    /// Seconds the player raced.
    float playerUseTime = 0.0f;
    /// Distance the player's car drove, track units (metres).
    float moveLen = 0.0f;

    /// The race of the scene in play.
    static RaceOutcome FromRace();
};
