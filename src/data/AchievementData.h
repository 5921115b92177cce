#pragma once
// "Data/AchievementData": the achievements, twelve goals of three levels each. Rows 3k + 1,
// 3k + 2 and 3k + 3 are levels 1, 2 and 3 of goal k and share one "CheckType" (an
// AchievementType value); the first reward is coins, the second jewels.
#include <optional>
#include <string>
#include <vector>

#include "data/IData.h"
#include "data/SingletonBase.h"

class AchievementData : public IData, public SingletonBase<AchievementData> {
public:
    using SingletonBase<AchievementData>::Instance;

    /// Goals and levels per goal the tracker keeps.
    static constexpr int AchievementCount = 12;
    static constexpr int AchiecementLevelMax = 3;

    /// The AchievementType value the row counts.
    int GetCheckType(int id) const { return GetInt("CheckType", id); }
    /// 1 to 3 within its goal.
    int GetLevel(int id) const { return GetInt("Level", id); }
    /// Progress needed.
    int GetTargetNum(int id) const { return GetInt("TargetNum", id); }
    /// True: a report adds to the progress; false: it replaces it.
    bool GetIsCumulative(int id) const { return GetBool("IsCumulative", id); }
    const std::string& GetTitleName(int id) const { return GetProperty("TitleName", id); }
    const std::string& GetIconName(int id) const { return GetProperty("IconName", id); }
    const std::string& GetDesc(int id) const { return GetProperty("Desc", id); }
    /// Reward ids (rows of RewardData) and the count of each, same order.
    std::optional<std::vector<int>> GetRewardIdArr(int id) const { return GetList<int>("RewardId", id, '|'); }
    std::optional<std::vector<int>> GetRewardCountArr(int id) const {
        return GetList<int>("RewardCount", id, '|');
    }

private:
    friend class SingletonBase<AchievementData>;
    AchievementData() { InitData("Data/AchievementData"); }
};
