/*
 * Wraps one table as a singleton whose getters look up a cell by column name and row id; the count
 * is read as an integer, the rest as text.
 */
#pragma once
// "Data/LuckyNumbersData": lucky number prizes.
#include <string>

#include "data/IData.h"
#include "data/SingletonBase.h"

class LuckyNumbersData : public IData, public SingletonBase<LuckyNumbersData> {
public:
    using SingletonBase<LuckyNumbersData>::Instance;

    const std::string& GetLuckyNumbersType(int id) const { return GetProperty("LuckyNumbersType", id); }
    const std::string& GetDesc(int id) const { return GetProperty("Desc", id); }
    const std::string& GetAwardType(int id) const { return GetProperty("AwardType", id); }
    int GetAwardCount(int id) const { return GetInt("AwardCount", id); }

private:
    friend class SingletonBase<LuckyNumbersData>;
    // Private, so that outside code goes through Instance() rather than building its own copy.
    LuckyNumbersData() { InitData("Data/LuckyNumbersData"); }
};
