#pragma once
// "Data/BuySkillData": power-ups the player can buy during a race when holding none, by item
// kind number (5 FlyBomb, 6 ProtectShield, 7 SpeedUp).
#include <string>

#include "data/IData.h"
#include "data/SingletonBase.h"

class BuySkillData : public IData, public SingletonBase<BuySkillData> {
public:
    using SingletonBase<BuySkillData>::Instance;

    /// Currency name ("Jewel").
    const std::string& GetBuyType(int id) const { return GetProperty("BuyType", id); }
    /// Price as text; the caller converts it.
    const std::string& GetCost(int id) const { return GetProperty("Cost", id); }

private:
    friend class SingletonBase<BuySkillData>;
    BuySkillData() { InitData("Data/BuySkillData"); }
};
