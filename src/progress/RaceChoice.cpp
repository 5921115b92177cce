/*
 * Copies the player's saved choices into the plain setup for a race, reading the record without
 * changing it.
 */
#include "progress/RaceChoice.h"

#include "progress/ExchangeActivity.h"
#include "progress/PlayerData.h"

std::string DistributionPayVersion(const PlayerData& record) {
    return PlayerData::listeners.distributionPayVersion ? PlayerData::listeners.distributionPayVersion()
                                                        : record.GetPayVersionType();
}

RaceSetup RaceSetupFromRecord(const PlayerData& record) {
    RaceSetup s;
    s.endless = record.IsWuJinGameMode();
    s.level = record.GetSelectedLevel();
    s.playerModel = record.GetSelectedModel();
    // The stored number counts extra shares: 0 gives a multiplier of 1, and 1 gives 2.
    s.coinMultiplier = record.GetForeverDoubleCoin() + 1;
    s.openLevel = record.GetCurrentChallengeLevel();
    // The store's review build shows no activity.
    s.colorEggs = DistributionPayVersion(record) != "ShenHe" && ExchangeActivity::GetActivityEnable();
    // The chance is filled in even when colorEggs is false.
    s.colorEggChance = ExchangeActivity::GetProbability();
    return s;
}
