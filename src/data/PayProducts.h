#pragma once
// The store's products: the pay entries the store sells, by product id, in the order the store
// receives them at start. Entries without a product (the revive, the shop's switch, the free and
// video entries, remove-ads) never reach the store.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/PayType.h"

namespace PayProducts {

inline constexpr std::array<std::pair<PayType, const char*>, 16> kProducts{{
    {PayType::Jewel20Gift, "kartrush.gems.small"},
    {PayType::JewelGift, "kartrush.gems.large"},
    {PayType::MultiCoin, "kartrush.coins.double"},
    {PayType::PowerGift, "kartrush.energy.pack"},
    {PayType::CoinGift, "kartrush.coins.pack"},
    {PayType::DiscountGift, "kartrush.discount.pack"},
    {PayType::CharactersGift, "kartrush.drivers.family"},
    {PayType::InnerGameGift, "kartrush.race.pack"},
    {PayType::SheildGift, "kartrush.shield.pack"},
    {PayType::NewPlayerGift, "kartrush.starter.pack"},
    {PayType::RewardsGift3Stars, "kartrush.stars.three"},
    {PayType::RewardsGift4Stars, "kartrush.stars.four"},
    {PayType::RewardsGift5Stars, "kartrush.stars.five"},
    {PayType::OneKey2FullLV, "kartrush.upgrade.max"},
    {PayType::MonthCardGift, "kartrush.month.card"},
    {PayType::ChangWanGift, "kartrush.return.pack"},
}};

/// The product id of a pay entry (its number), "" when the store does not sell it.
inline std::string ProductId(int payIndex) {
    for (const auto& [t, id] : kProducts)
        if (static_cast<int>(t) == payIndex) return id;
    return {};
}

/// The pay entry (its number) of a product id, 0 when none.
inline int PayIndex(std::string_view productId) {
    for (const auto& [t, id] : kProducts)
        if (productId == id) return static_cast<int>(t);
    return 0;
}

inline std::vector<std::string> ProductIds() {
    std::vector<std::string> out;
    for (const auto& [t, id] : kProducts)
        out.emplace_back(id);
    return out;
}

}  // namespace PayProducts
