/*
 * The constructor loads the table, so a missing or malformed resource throws TableLoadError there;
 * the getters then hand out raw cell text by row id.
 */
#pragma once
// "Data/ExchangeCodeData": exchange code batches.
#include <string>

#include "data/IData.h"
#include "data/SingletonBase.h"

class ExchangeCodeData : public IData, public SingletonBase<ExchangeCodeData> {
public:
    using SingletonBase<ExchangeCodeData>::Instance;

    // The returned reference points into the table, so reloading the table invalidates it.
    const std::string& GetCodeType(int id) const { return GetProperty("CodeType", id); }
    const std::string& GetDesc(int id) const { return GetProperty("Desc", id); }
    const std::string& GetStartTime(int id) const { return GetProperty("StartTime", id); }
    const std::string& GetEndTime(int id) const { return GetProperty("EndTime", id); }
    const std::string& GetRewardContent(int id) const { return GetProperty("RewardContent", id); }

private:
    friend class SingletonBase<ExchangeCodeData>;
    ExchangeCodeData() { InitData("Data/ExchangeCodeData"); }
};
