/*
 * Pairs a target level with an award type and an award count per row, from a table that the
 * private constructor loads.
 */
#pragma once
// "Data/ClearanceRedPaperData": gifts for clearing given levels.
#include <string>

#include "data/IData.h"
#include "data/SingletonBase.h"

class ClearanceRedPaperData : public IData, public SingletonBase<ClearanceRedPaperData> {
public:
    using SingletonBase<ClearanceRedPaperData>::Instance;

    int GetTargetLevel(int id) const { return GetInt("TargetLevel", id); }
    const std::string& GetAwardType(int id) const { return GetProperty("AwardType", id); }
    int GetAwardCount(int id) const { return GetInt("AwardCount", id); }

private:
    // SingletonBase needs this to reach the private constructor.
    friend class SingletonBase<ClearanceRedPaperData>;
    ClearanceRedPaperData() { InitData("Data/ClearanceRedPaperData"); }
};
