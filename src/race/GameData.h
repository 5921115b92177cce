#pragma once
// The per-race state: the pause flag, the counters the missions read, the result, the coin
// multiplier, the fruit drops of the level and the durations of every item effect. Each setter
// stores the value and then raises its change event with it.
#include <utility>
#include <vector>

#include "data/ItemType.h"
#include "data/SceneSingletonBase.h"
#include "engine/ChangeEvent.h"

class GameData : public SceneSingletonBase<GameData> {
public:
    template <typename T>
    using DataChangeHandle = engine::ChangeEvent<T>;

    // Change events (subscribers: the HUD's coin counter, the mission board).
    DataChangeHandle<int> CoinChangeEvnet;
    DataChangeHandle<bool> IsPauseChangeEvent;
    DataChangeHandle<int> CrashChangeEvent;
    DataChangeHandle<int> ItemUseChangeEvent;
    DataChangeHandle<int> BeHitChangeEvent;
    DataChangeHandle<int> SpeedUpChangeEvent;
    DataChangeHandle<int> CrashCarChangeEvent;
    DataChangeHandle<int> RankChangeEvent;

    /// Race pause flag; starts true so that nothing moves before the countdown ends.
    bool IsPause() const { return isPause_; }
    void SetIsPause(bool v);
    /// Coins collected in this race (already multiplied by curMulti).
    int GetCurCoin() const { return curCoin_; }
    void SetCurCoin(int v);
    /// Times the player rear-ended another car.
    int GetCrashCount() const { return crashCount_; }
    void SetCrashCount(int v);
    /// Items the player used.
    int GetItemUseCount() const { return itemUseCount_; }
    void SetItemUseCount(int v);
    /// Times the player was hit by a weapon.
    int GetBeHitCount() const { return beHitCount_; }
    void SetBeHitCount(int v);
    /// Speed-ups (speed-up and speed-add) the player started.
    int GetSpeeedUpCount() const { return speeedUpCount_; }
    void SetSpeeedUpCount(int v);
    /// Traffic cars the player knocked away.
    int GetCrashCarCount() const { return crashCarCount_; }
    void SetCrashCarCount(int v);
    /// Player's rank, 1 = first. Frozen once IsWin is set.
    int GetRank() const { return rank_; }
    void SetRank(int v);

    /// Stars earned (written by the result evaluation).
    int StarCount = 0;
    /// Coin multiplier: 1 + the player's permanent double-coin count.
    int curMulti = 1;
    int selectedModelId = 0;
    int selectedModelLevel = 0;
    int selectedModelType = 0;
    /// Fruit and collectibles that may drop in this level, in the order they were set.
    std::vector<std::pair<ItemType, int>> RewardDic;
    /// Missions completed in this race.
    std::vector<int> completeMissionIds;
    /// Race result, written once by the finish.
    bool IsWin = false;
    /// Colour eggs collected.
    int curEggCount = 0;

    // Effect durations, seconds.
    float SpeedUpTime = 0.0f;
    float SpeedAddTime = 0.0f;
    /// Coin bonus factor.
    float AddCoinPecent = 1.0f;
    float ShieldTime = 0.0f;
    float ShapeTime = 0.0f;
    float MissileVertigoTime = 0.0f;
    float MushroomVertigoTime = 0.0f;
    float GlovesVertigoTime = 0.0f;
    float LightingVertigoTime = 0.0f;
    float SpeedUpLightingVertigoTime = 0.0f;
    float TurtleShellVertigoTime = 0.0f;
    float MineVertigoTime = 0.0f;
    float MushroomTime = 0.0f;
    float FireBallTime = 0.0f;
    float GloveTime = 0.0f;
    float CuttleFishTime = 0.0f;
    void OnDisable() override;

    /// Reads the selected model, the coin multiplier, the drops and the durations.
    void Init();
    void InitDropProps();
    void InitPlayerSelfSkill();
    /// Sets (or adds) a RewardDic entry; 0 when the kind has none.
    void SetReward(ItemType type, int count);
    int GetReward(ItemType type) const;

private:
    bool isPause_ = true;
    int curCoin_ = 0;
    int crashCount_ = 0;
    int itemUseCount_ = 0;
    int beHitCount_ = 0;
    int speeedUpCount_ = 0;
    int crashCarCount_ = 0;
    int rank_ = 1;
};
