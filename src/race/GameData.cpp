/*
 * Keeps the counters and flags of one race and works out its effect durations. The setters store
 * first and raise the event second, so a handler that reads the getter sees the new value. Init
 * fills the model fields from RaceSetup before it calls InitPlayerSelfSkill, which looks up times
 * and the driver's bonus by them.
 */
#include "race/GameData.h"

#include <algorithm>

#include "data/IDTool.h"
#include "data/LevelData.h"
#include "data/ModelData.h"
#include "data/PropConfigData.h"
#include "data/RewardData.h"
#include "engine/Random.h"
#include "items/PropType.h"
#include "race/RaceSetup.h"

void GameData::SetIsPause(bool v) {
    isPause_ = v;
    // Raised even when the flag does not change, so subscribers must cope with the same value
    // twice in a row.
    IsPauseChangeEvent.Invoke(v);
}
void GameData::SetCurCoin(int v) {
    curCoin_ = v;
    CoinChangeEvnet.Invoke(v);
}
void GameData::SetCrashCount(int v) {
    crashCount_ = v;
    CrashChangeEvent.Invoke(v);
}
void GameData::SetItemUseCount(int v) {
    itemUseCount_ = v;
    ItemUseChangeEvent.Invoke(v);
}
void GameData::SetBeHitCount(int v) {
    beHitCount_ = v;
    BeHitChangeEvent.Invoke(v);
}
void GameData::SetSpeeedUpCount(int v) {
    speeedUpCount_ = v;
    SpeedUpChangeEvent.Invoke(v);
}
void GameData::SetCrashCarCount(int v) {
    crashCarCount_ = v;
    CrashCarChangeEvent.Invoke(v);
}
void GameData::SetRank(int v) {
    // After a win the rank is neither stored nor announced. A loss leaves IsWin false, so later
    // ranks still get through.
    if (IsWin) return;
    rank_ = v;
    RankChangeEvent.Invoke(v);
}

void GameData::OnDisable() {
    CoinChangeEvnet.Clear();
    IsPauseChangeEvent.Clear();
}

void GameData::SetReward(ItemType type, int count) {
    // Replaces the count of a kind already listed, which keeps one entry per kind and the order in
    // which the kinds were first set.
    for (auto& [t, c] : RewardDic) {
        if (t == type) {
            c = count;
            return;
        }
    }
    RewardDic.emplace_back(type, count);
}

int GameData::GetReward(ItemType type) const {
    for (const auto& [t, c] : RewardDic)
        if (t == type) return c;
    return 0;
}

void GameData::Init() {
    const RaceSetup& setup = RaceSetup::Current();
    selectedModelId = setup.playerModel;
    selectedModelLevel = IDTool::GetModelLevel(selectedModelId);
    selectedModelType = IDTool::GetModelType(selectedModelId);
    curMulti = setup.coinMultiplier;
    InitDropProps();
    InitPlayerSelfSkill();
}

void GameData::InitDropProps() {
    // These kinds get a zero entry first, so they are listed even if the level's drops cannot be
    // read, and counts from an earlier Init do not linger.
    for (ItemType t : {ItemType::Apple, ItemType::Banana, ItemType::Ganoderma, ItemType::Ginseng,
                       ItemType::Pear, ItemType::Grape}) {
        SetReward(t, 0);
    }
    const int level = RaceSetup::Current().level;
    const LevelData& levels = LevelData::Instance();
    const auto ids = levels.Read(&LevelData::GetDropItemRewardIdList, level);
    const auto counts = levels.Read(&LevelData::GetDropItemRewardIdListCount, level);
    if (!ids || !counts) return;
    // Ids and counts are paired by index and the surplus of the longer list is dropped: 3 ids with
    // 2 counts give 2 drops.
    const size_t n = std::min(ids->size(), counts->size());
    for (size_t i = 0; i < n; ++i) {
        const std::optional<ItemType> type = RewardData::Instance().Read(&RewardData::GetItemType, (*ids)[i]);
        // An id whose kind does not read is skipped. If two ids name the same kind, the later
        // count replaces the earlier one and is not added to it.
        if (type) SetReward(*type, engine::Random::Range(1, (*counts)[i]));
    }
}

void GameData::InitPlayerSelfSkill() {
    const PropConfigData& props = PropConfigData::Instance();
    const ModelData& models = ModelData::Instance();
    auto skill = [&](PropType t) {
        // A row that does not read gives 0 seconds.
        return props.Read(&PropConfigData::GetSkillTime, static_cast<int>(t)).value_or(0.0f);
    };
    auto vertigo = [&](PropType t) {
        return props.Read(&PropConfigData::GetVertigoTime, static_cast<int>(t)).value_or(0.0f);
    };
    SpeedUpTime = skill(PropType::SpeedUp);
    SpeedAddTime = skill(PropType::SpeedAdd);
    AddCoinPecent = 1.0f;
    ShieldTime = skill(PropType::Shield);
    ShapeTime = models.Read(&ModelData::GetShapeTime, selectedModelId).value_or(0.0f);
    MissileVertigoTime = vertigo(PropType::Missile);
    MushroomVertigoTime = vertigo(PropType::Mushroom);
    GlovesVertigoTime = vertigo(PropType::Gloves);
    LightingVertigoTime = vertigo(PropType::Lighting);
    // The speed-up row supplies two values: its skill time above and the stun time here.
    SpeedUpLightingVertigoTime = vertigo(PropType::SpeedUp);
    TurtleShellVertigoTime = vertigo(PropType::GreenTurtleShell);
    MineVertigoTime = vertigo(PropType::Mine);
    MushroomTime = skill(PropType::Mushroom);
    FireBallTime = skill(PropType::FireBall);
    GloveTime = skill(PropType::Gloves);
    CuttleFishTime = skill(PropType::CuttleFish);

    // The driver's own bonus, from its skill level on (none when the level does not read).
    const std::optional<int> skillLevel = models.Read(&ModelData::GetSkillLevel, selectedModelId);
    // With a skill level of 3, a model at level 3 gets the bonus and one at level 2 keeps the
    // plain table values.
    if (!skillLevel || *skillLevel > selectedModelLevel) return;
    // The bonuses build on the values assigned above, so this must stay after them; since those
    // are assigned afresh, a repeated Init does not pile bonuses up. A speed-up of 5 s becomes 5.5
    // s and a shield of 5 s becomes 6 s. A time that failed to read stays 0 under a factor but
    // becomes 1 s where a second is added.
    switch (selectedModelType) {
        case 1:
            SpeedUpTime *= 1.1f;
            break;
        case 2:
            AddCoinPecent *= 1.1f;
            break;
        case 3:
            ShieldTime += 1.0f;
            break;
        case 4:
            ShapeTime *= 1.2f;
            break;
        case 5:
            MissileVertigoTime += 1.0f;
            break;
        default:
            break;
    }
}
