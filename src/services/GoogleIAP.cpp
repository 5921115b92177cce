#include "services/GoogleIAP.h"

#include <array>
#include <utility>

#include "services/PayType.h"

namespace {

// The sixteen products, in the order the store receives them.
constexpr std::array<std::pair<PayType, const char*>, 16> kProducts{{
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

}  // namespace

std::string GoogleIAP::GetProductId(int payIndex) {
    for (const auto& [t, id] : kProducts)
        if (static_cast<int>(t) == payIndex) return id;
    return {};
}

int GoogleIAP::GetPayIndex(const std::string& productId) {
    for (const auto& [t, id] : kProducts)
        if (productId == id) return static_cast<int>(t);
    return 0;
}

std::vector<std::string> GoogleIAP::ProductIds() {
    std::vector<std::string> out;
    for (const auto& [t, id] : kProducts)
        out.emplace_back(id);
    return out;
}
