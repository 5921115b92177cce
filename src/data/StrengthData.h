/*
 * Gives typed access to one table: the first Instance() call loads it through InitData, and each
 * getter then reads a single column of the row with the given id.
 */
#pragma once
// "Data/StrengthData": the energy offers of the energy screen.
#include <string>

#include "data/IData.h"
#include "data/ItemType.h"
#include "data/SingletonBase.h"

class StrengthData : public IData, public SingletonBase<StrengthData> {
public:
    using SingletonBase<StrengthData>::Instance;

    const std::string& GetTypeName(int id) const { return GetProperty("TypeName", id); }
    /// Currency paid.
    ItemType GetItemType(int id) const { return ParseItemType(GetProperty("ItemType", id)); }
    int GetCostCount(int id) const { return GetInt("CostCount", id); }
    /// Energy granted.
    int GetCount(int id) const { return GetInt("Count", id); }

private:
    // The constructor is private, so the singleton base needs friendship to create the instance.
    friend class SingletonBase<StrengthData>;
    StrengthData() { InitData("Data/StrengthData"); }
};
