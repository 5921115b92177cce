#pragma once
// "Data/PayData": one row per pay entry (row id = the PayType value): the code logged with each
// purchase, the price shown in the offers' texts and the buy button's text when the pay
// configuration does not drive it.
#include <string>

#include "data/IData.h"
#include "data/PayType.h"
#include "data/SingletonBase.h"

class PayData : public IData, public SingletonBase<PayData> {
public:
    using SingletonBase<PayData>::Instance;

    int GetPayCode(PayType t) const { return GetInt("PayCode", Id(t)); }
    /// The entry's PayType name.
    const std::string& GetPayTypeStr(PayType t) const { return GetProperty("PayType", Id(t)); }
    PayType GetPayType(PayType t) const { return kPayTypeNames.Parse(GetPayTypeStr(t), "PayType"); }
    /// Price, in the store's currency unit.
    float GetCost(PayType t) const { return GetFloat("Cost", Id(t)); }
    const std::string& GetDesc(PayType t) const { return GetProperty("Desc", Id(t)); }
    const std::string& GetPayBtName(PayType t) const { return GetProperty("BuyBtName", Id(t)); }

private:
    friend class SingletonBase<PayData>;
    PayData() { InitData("Data/PayData"); }
    static int Id(PayType t) { return static_cast<int>(t); }
};
