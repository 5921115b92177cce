/*
 * Gathers a finished race's result into one value by copying from the setup, the game data and the
 * race manager. The fallback for the final rank needs both singletons, so the call belongs before
 * the race scene's objects go.
 */
#include "race/RaceOutcome.h"

#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "race/RaceSetup.h"

RaceOutcome RaceOutcome::FromRace() {
    RaceOutcome o;
    const RaceSetup& setup = RaceSetup::Current();
    o.endless = setup.endless;
    o.level = o.endless ? 0 : setup.level;
    // Without game data the defaults stand: a loss, no coins and a coin bonus of 1.
    if (const GameData* data = GameData::Instance.get()) {
        o.isWin = data->IsWin;
        o.curCoin = data->GetCurCoin();
        o.addCoinPecent = data->AddCoinPecent;
        o.curEggCount = data->curEggCount;
        o.rewardDic = data->RewardDic;
        o.itemUseCount = data->GetItemUseCount();
        o.starCount = data->StarCount;
        o.completeMissionIds = data->completeMissionIds;
    }
    if (const CarManager* race = CarManager::Instance.get()) {
        o.gameLevelModel = race->gameLevelModel;
        o.finalRank = race->finalRank;
        // A race that ended by a time-out has no place at the line: the place it had then.
        if (o.finalRank <= 0 && GameData::Instance) o.finalRank = GameData::Instance->GetRank();
        o.playerUseTime = race->playerUseTime;
        if (race->playerCarMove) o.moveLen = race->playerCarMove->moveLen;
    }
    return o;
}
