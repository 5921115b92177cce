/*
 * Turns the outcome of a finished race into changes of the player record and a result that tells
 * what changed. Evaluate takes one of three paths, endless, won or lost, which work on the one
 * shared PlayerData in memory, and then saves it once. The won path passes collected items to
 * GrantItems, new stars to SaveStars and counters to ReportWin, in that order. GrantAgain comes
 * later and needs the same outcome together with the result Evaluate made from it.
 */
#include "progress/LevelResult.h"

#include <algorithm>
#include <cmath>

#include "data/GlobalConst.h"
#include "data/LevelData.h"
#include "data/RewardData.h"
#include "data/WuJingConfigData.h"
#include "engine/Log.h"
#include "progress/AchievementCheckManager.h"
#include "progress/DailyMissionCheckManager.h"
#include "progress/PlayerData.h"
#include "progress/RaceChoice.h"

// lround takes halves away from zero: 5 coins with a bonus of 1.5 make 7.5 and give 8.
int LevelResult::RaceCoins(const Outcome& race) {
    return static_cast<int>(std::lround(race.addCoinPecent * static_cast<float>(race.curCoin)));
}

bool LevelResult::DistributionShowsTips() {
    const std::string version = DistributionPayVersion(PlayerData::Instance());
    return version != "ShenHe" && version != "ChangWan" && version != "GuangDian";
}

// The endless flag is tested first, so isWin has no say in an endless run. A failed save takes
// nothing back; it only leaves saved false.
LevelResult LevelResult::Evaluate(const Outcome& race) {
    LevelResult r = race.endless ? EvaluateEndless(race)
                    : race.isWin ? EvaluateWon(race)
                                 : EvaluateLost(race);
    r.saved = PlayerData::Instance().SaveData();
    if (!r.saved) engine::Log::Error("the race's result could not be saved: it is kept for the next save");
    return r;
}

LevelResult LevelResult::EvaluateEndless(const Outcome& race) {
    PlayerData& record = PlayerData::Instance();
    LevelResult r;
    r.endless = true;
    r.eggs = race.curEggCount;
    record.AddItemNum(ItemType::ColorEgg, race.curEggCount);
    r.coins = RaceCoins(race);
    record.AddItemNum(ItemType::Coin, r.coins);
    r.distance = static_cast<int>(race.moveLen);
    // The jewels are looked up with the whole distance, so 1234.9 counts as 1234 and the payout
    // matches the distance shown. When the table gives no value, jewels keeps its initial 0.
    r.jewels = WuJingConfigData::Instance()
                   .Read(&WuJingConfigData::GetJewelCountByDistance, static_cast<float>(r.distance))
                   .value_or(r.jewels);
    record.AddItemNum(ItemType::Jewel, r.jewels);
    DailyMissionCheckManager::Instance().Check(DailyMissionType::ClassModel, 1);
    return r;
}

// The old open level and the old star count are read before they are overwritten, because the
// unlock, the tip and the star gifts depend on the state before this win.
LevelResult LevelResult::EvaluateWon(const Outcome& race) {
    PlayerData& record = PlayerData::Instance();
    LevelResult r;
    r.isWin = true;
    r.iCurLevel = race.level;
    r.iOldChallengeLevel = record.GetCurrentChallengeLevel();
    r.coins = RaceCoins(race);
    r.iStarCount = race.starCount;
    r.iOldStarCount = record.GetLevelStarState(race.level);
    r.eggs = race.curEggCount;
    record.AddItemNum(ItemType::ColorEgg, race.curEggCount);

    // The next level opens when the level won was the open one, up to the last.
    const int lastLevel = std::min(iMaxLevel, std::max(1, GlobalConst::MaxLevel()));
    r.iNewChallengeLevel = r.iOldChallengeLevel;
    // With level 7 open, winning 7 opens 8, while winning 3 again leaves 7 open. At the last level
    // min keeps that level open.
    if (r.iOldChallengeLevel == r.iCurLevel) r.iNewChallengeLevel = std::min(r.iCurLevel + 1, lastLevel);
    record.SetCurrentChallengeLevel(r.iNewChallengeLevel);
    // With UnlockWujinLevel at 10, the tip takes a win of level 9 while 9 is still the open level;
    // a later replay of 9 does not raise it.
    r.showLockTip = r.iOldChallengeLevel == r.iCurLevel && GlobalConst::UnlockWujinLevel == r.iCurLevel + 1 &&
                    DistributionShowsTips();

    if (!race.completeMissionIds.empty()) record.SetLevelMissionState(race.level, race.completeMissionIds);
    record.AddItemNum(ItemType::Coin, r.coins);
    if (record.GetNewPlayerState()) record.SetNewPlayerToFalse();
    // The fraction of a second is cut, not rounded: 83.9 reads "83(s)". A lost race shows the time
    // for Weedout instead.
    r.scoreText = race.gameLevelModel == GameLevelModel::LimitTime
                      ? std::to_string(static_cast<int>(race.playerUseTime)) + "(s)"
                      : "No. " + std::to_string(race.finalRank);
    r.GrantItems(race);
    r.SaveStars(race.level);

    record.SetEachLevelFailCount(0);
    DailyMissionCheckManager::Instance().Check(DailyMissionType::LevelModel, 1);
    ReportWin(race);
    return r;
}

LevelResult LevelResult::EvaluateLost(const Outcome& race) {
    PlayerData& record = PlayerData::Instance();
    LevelResult r;
    r.iCurLevel = race.level;
    r.iOldChallengeLevel = r.iNewChallengeLevel = record.GetCurrentChallengeLevel();
    r.iOldStarCount = record.GetLevelStarState(race.level);
    r.scoreText = race.gameLevelModel == GameLevelModel::Weedout
                      ? std::to_string(static_cast<int>(race.playerUseTime)) + "(s)"
                      : "No. " + std::to_string(race.finalRank);
    record.SetEachLevelFailCount(1);
    return r;
}

// Counts below 1 stay out of both the record and items, so items lists just what was granted and
// GrantAgain can repeat it as it stands.
void LevelResult::GrantItems(const Outcome& race) {
    PlayerData& record = PlayerData::Instance();
    for (const auto& [kind, count] : race.rewardDic) {
        if (count < 1) continue;
        record.AddItemNum(kind, count);
        items.emplace_back(kind, count);
    }
}

void LevelResult::SaveStars(int level) {
    PlayerData& record = PlayerData::Instance();
    // Matching or missing the old best changes nothing, so a replay earns no gift twice. Going
    // from 1 star to 3 runs tiers 2 and 3.
    if (iStarCount <= iOldStarCount) return;
    record.SetLevelStarState(level, iStarCount);
    for (int tier = iOldStarCount + 1; tier <= iStarCount; ++tier) {
        // A tier that does not read grants nothing; the other tiers are granted.
        const auto entries = LevelData::Instance().Read(&LevelData::GetLevelAwardList, tier, level);
        if (!entries) continue;
        for (const auto& [rewardId, count] : *entries) {
            const std::optional<ItemType> kind =
                RewardData::Instance().Read(&RewardData::GetItemType, rewardId);
            if (!kind) continue;
            record.AddItemNum(*kind, count);
            gifts.push_back({tier, *kind, count});
        }
    }
}

// Must run after the open level and the stars are written, since both are read back from the
// record here.
void LevelResult::ReportWin(const Outcome& race) {
    AchievementCheckManager& achievements = AchievementCheckManager::Instance();
    achievements.Check(AchievementType::UsePropCount_Total, race.itemUseCount);
    achievements.Check(AchievementType::WinCountTotal, 1);
    switch (race.gameLevelModel) {
        case GameLevelModel::Rank:
            achievements.Check(AchievementType::RankWinCount, 1);
            break;
        case GameLevelModel::DualMeet:
            achievements.Check(AchievementType::DealMeatWinCount, 1);
            break;
        case GameLevelModel::Weedout:
            achievements.Check(AchievementType::WeedoutWinCount, 1);
            break;
        case GameLevelModel::LimitTime:
            achievements.Check(AchievementType::LimitTimeWinCount, 1);
            break;
        case GameLevelModel::WuJing:
            break;
    }
    int stars = 0;
    for (int s : PlayerData::Instance().GetLevelStarState())
        stars += s;
    achievements.Check(AchievementType::Level_Star_Count_Total, stars);
    achievements.Check(AchievementType::Level_Count, PlayerData::Instance().GetCurrentChallengeLevel());
}

// The coins are worked out again from the outcome. Star gifts, eggs and jewels are not repeated.
void LevelResult::GrantAgain(const Outcome& race, const LevelResult& shown) {
    PlayerData& record = PlayerData::Instance();
    record.AddItemNum(ItemType::Coin, RaceCoins(race));
    if (!shown.endless) {
        for (const auto& [kind, count] : shown.items)
            record.AddItemNum(kind, count);
    }
    if (!record.SaveData())
        engine::Log::Error("the video's reward could not be saved: it is kept for the next save");
}
