#pragma once
// The numbered pay entries of the game's offers (also the row ids of the pay table, and by name
// the keys of the pay configuration).
#include <string_view>

#include "data/EnumText.h"

enum class PayType {
    NewPlayerGift = 1,
    MultiCoin = 2,
    RewardsGift3Stars = 3,
    RewardsGift4Stars = 4,
    PowerGift = 5,
    CoinGift = 6,
    Jewel20Gift = 7,
    JewelGift = 8,
    RewardsGift5Stars = 9,
    DiscountGift = 10,
    CharactersGift = 11,
    OneKey2FullLV = 12,
    InnerGameGift = 13,
    Reborn = 14,  // revive offer texts and item price
    SheildGift = 15,
    MonthCardGift = 16,
    ChangWanGift = 17,
    Shop = 18,               // switch of the shop's confirmation box
    FreeInnerGameGift = 19,  // granted free
    FreeReborn = 20,         // free revive offer texts
    ValtZhaohuan = 21,       // summon box style
    FreeStar = 22,           // goods of a video
    FreeEnergy = 23,         // goods of a video
    RemoveAds = 1000,
};

inline constexpr EnumNames<PayType, 24> kPayTypeNames{{{
    {PayType::NewPlayerGift, "NewPlayerGift"},
    {PayType::MultiCoin, "MultiCoin"},
    {PayType::RewardsGift3Stars, "RewardsGift3Stars"},
    {PayType::RewardsGift4Stars, "RewardsGift4Stars"},
    {PayType::PowerGift, "PowerGift"},
    {PayType::CoinGift, "CoinGift"},
    {PayType::Jewel20Gift, "Jewel20Gift"},
    {PayType::JewelGift, "JewelGift"},
    {PayType::RewardsGift5Stars, "RewardsGift5Stars"},
    {PayType::DiscountGift, "DiscountGift"},
    {PayType::CharactersGift, "CharactersGift"},
    {PayType::OneKey2FullLV, "OneKey2FullLV"},
    {PayType::InnerGameGift, "InnerGameGift"},
    {PayType::Reborn, "Reborn"},
    {PayType::SheildGift, "SheildGift"},
    {PayType::MonthCardGift, "MonthCardGift"},
    {PayType::ChangWanGift, "ChangWanGift"},
    {PayType::Shop, "Shop"},
    {PayType::FreeInnerGameGift, "FreeInnerGameGift"},
    {PayType::FreeReborn, "FreeReborn"},
    {PayType::ValtZhaohuan, "ValtZhaohuan"},
    {PayType::FreeStar, "FreeStar"},
    {PayType::FreeEnergy, "FreeEnergy"},
    {PayType::RemoveAds, "RemoveAds"},
}}};

/// The entry's member name ("" for a value that is not an entry).
inline std::string_view PayTypeName(PayType t) {
    return kPayTypeNames.NameOf(t);
}
