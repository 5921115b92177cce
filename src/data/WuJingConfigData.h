#pragma once
// "Data/WuJingConfigData": the endless mode. Only row 1 is read.
#include <optional>
#include <string>
#include <vector>

#include "data/IData.h"
#include "data/SingletonBase.h"

class WuJingConfigData : public IData, public SingletonBase<WuJingConfigData> {
public:
    using SingletonBase<WuJingConfigData>::Instance;

    /// Item group ids laid along the endless track; the first once, then the rest repeating.
    std::optional<std::vector<std::string>> GetIDList() const {
        return GetList<std::string>("IDList", 1, '|');
    }
    /// Distance thresholds of the end-of-run jewel reward, ascending, and the jewels of each.
    std::optional<std::vector<int>> GetRewardDis() const { return GetList<int>("RewardDis", 1, '|'); }
    std::optional<std::vector<int>> GetRewardJewelCount() const {
        return GetList<int>("RewardJewelCount", 1, '|');
    }
    /// Jewels for a run of `distance`: the entry of the highest threshold strictly below it (the
    /// first entry when there is none). Throws FormatError when either list is missing.
    int GetJewelCountByDistance(float distance) const;

private:
    friend class SingletonBase<WuJingConfigData>;
    WuJingConfigData() { InitData("Data/WuJingConfigData"); }
};
