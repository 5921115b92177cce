#pragma once
// "Data/LevelData": one row per level (ids 1 .. number of levels): missions, drops, the
// rubber-band distances of the opponents, the icon and the one-time star gifts.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/IData.h"
#include "data/SingletonBase.h"

class LevelData : public IData, public SingletonBase<LevelData> {
public:
    using SingletonBase<LevelData>::Instance;

    /// Ids of the level's three missions (rows of MissionData).
    std::optional<std::vector<int>> GetMissionIdList(int id) const {
        return GetList<int>("MissionIdList", id, '|');
    }
    /// Target of each mission, same order.
    std::optional<std::vector<int>> GetMissionNumList(int id) const {
        return GetList<int>("MissionNumList", id, '|');
    }
    /// Reward ids (rows of RewardData) of the collectibles that can drop in this level.
    std::optional<std::vector<int>> GetDropItemRewardIdList(int id) const {
        return GetList<int>("DropItemRewardIdList", id, '|');
    }
    /// For each drop, the exclusive upper bound of its random count.
    std::optional<std::vector<int>> GetDropItemRewardIdListCount(int id) const {
        return GetList<int>("DropItemRewardIdListCount", id, '|');
    }
    /// Track units an opponent may lead the player by before it is slowed.
    float GetAheadDis(int id) const { return GetFloat("AheadDis", id); }
    /// Track units an opponent may trail the player by before it is sped up.
    float GetLastDis(int id) const { return GetFloat("LastDis", id); }
    const std::string& GetLevelIcon(int id) const { return GetProperty("LevelIcon", id); }
    /// Whether the level lays a gift box (paid offer) and whether that offer is free.
    bool GetYizeGiftState(int id) const { return GetInt("YizeGiftState", id) == 1; }
    bool GetFreeYizeGiftState(int id) const { return GetInt("FreeYizeGiftState", id) == 1; }

    /// The raw pass gift for 1, 2 or 3 stars: "rewardId=count|rewardId=count".
    const std::string& GetLevelAwardStar(int starNum, int id) const;
    /// The pass gift as (reward id, count) pairs; an entry without "=" throws FormatError.
    std::vector<std::pair<int, int>> GetLevelAwardList(int starNum, int id) const;
    /// For each gift entry: reward name, item kind name, icon name and count joined by "=";
    /// entries joined by "|".
    std::string GetLevelAwardStarStr(int starNum, int id) const;

private:
    friend class SingletonBase<LevelData>;
    LevelData() { InitData("Data/LevelData"); }
};
