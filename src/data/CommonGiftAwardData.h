/*
 * Gives a reward id and its count for a row id, from a table that the private constructor loads.
 */
#pragma once
// "Data/CommonGiftAwardData": contents of the common gift.
#include <string>

#include "data/IData.h"
#include "data/SingletonBase.h"

class CommonGiftAwardData : public IData, public SingletonBase<CommonGiftAwardData> {
public:
    using SingletonBase<CommonGiftAwardData>::Instance;

    // A cell that is not an integer throws FormatError.
    int GetRewardId(int id) const { return GetInt("RewardId", id); }
    int GetRewardCount(int id) const { return GetInt("RewardCount", id); }

private:
    friend class SingletonBase<CommonGiftAwardData>;
    CommonGiftAwardData() { InitData("Data/CommonGiftAwardData"); }
};
