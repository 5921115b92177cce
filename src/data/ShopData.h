#pragma once
// "Data/ShopData": the shop's slots, rows 1..n from left to right. Each sells one pay entry and
// grants one item kind; its count is the count of the first item of the entry's goods in the pay
// configuration.
#include <optional>
#include <string>

#include "data/IData.h"
#include "data/ItemType.h"
#include "data/PayType.h"
#include "data/SingletonBase.h"

class ShopData : public IData, public SingletonBase<ShopData> {
public:
    using SingletonBase<ShopData>::Instance;

    PayType GetPayJsonType(int id) const {
        return kPayTypeNames.Parse(GetProperty("PayJsonType", id), "PayType");
    }
    /// The kind the slot grants (DoubleCoin: the permanent double coins).
    ItemType GetItemType(int id) const { return ParseItemType(GetProperty("ItemType", id)); }
    /// Picture of the granted kind, and of the pack.
    const std::string& GetIconName(int id) const { return GetProperty("IconName", id); }
    const std::string& GetGiftIcon(int id) const { return GetProperty("GiftIcon", id); }
    /// The slot (1..n) that sells the entry, or none.
    std::optional<int> GetIndex(PayType t) const;

private:
    friend class SingletonBase<ShopData>;
    ShopData() { InitData("Data/ShopData"); }
};
