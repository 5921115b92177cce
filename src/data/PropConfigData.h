#pragma once
// "Data/PropConfigData": held items and power-ups by their kind number (11 SpeedUp .. 25
// SpeedAdd), plus the rows that coins and traffic cars name for the coins they pay.
#include <string>

#include "data/IData.h"
#include "data/SingletonBase.h"

class PropConfigData : public IData, public SingletonBase<PropConfigData> {
public:
    using SingletonBase<PropConfigData>::Instance;

    /// Row ids that are not held items: a small coin, a big coin, a traffic car, a traffic van.
    static constexpr int kSmallCoinId = 1;
    static constexpr int kBigCoinId = 2;
    static constexpr int kNormalCarId = 3;
    static constexpr int kNpcCarId = 4;
    /// The kinds a random item box can yield; their rates add up to 1.
    static constexpr int kFirstRandomPropId = 14;
    static constexpr int kLastRandomPropId = 25;

    /// Seconds the effect lasts.
    float GetSkillTime(int id) const { return GetFloat("SkillTime", id); }
    /// Seconds a car hit by it stays stunned.
    float GetVertigoTime(int id) const { return GetFloat("VertigoTime", id); }
    /// Coins paid for collecting it (or for knocking the traffic car away).
    int GetAddCoin(int id) const { return GetInt("AddCoin", id); }
    const std::string& GetIconName(int id) const { return GetProperty("IconName", id); }
    /// Chance (fraction of 1) that a random box opened by the player, or by an opponent, yields it.
    float GetPropRate(int id) const { return GetFloat("PropRate", id); }
    float GetNPCPropRate(int id) const { return GetFloat("NPCPropRate", id); }

private:
    friend class SingletonBase<PropConfigData>;
    PropConfigData() { InitData("Data/PropConfigData"); }
};
