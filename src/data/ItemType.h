#pragma once
// What a reward adds to, or a price takes from, the player record. Each name is also the key of
// its count in the record. PlayerData exposes this as PlayerData::ItemType.
#include <string>
#include <string_view>

#include "data/EnumText.h"

enum class ItemType {
    Coin = 1,           // soft currency
    Jewel = 2,          // hard currency
    Strength = 3,       // energy
    DoubleCoin = 4,     // double-coin item
    FlyBomb = 5,        // fly-bomb power-up, usable from the race HUD
    ProtectShield = 6,  // shield power-up, usable from the race HUD
    SpeedUp = 7,        // speed-up power-up, usable from the race HUD
    ChangeToRobot = 8,  // robot transformation item
    AddTime = 9,        // extra-time item
    Apple = 10,         // collectible fruit
    Pear = 11,
    Banana = 12,
    Grape = 13,
    Ginseng = 14,  // collectible
    Ganoderma = 15,
    Magnet = 16,      // magnet power-up
    ExtraPower = 17,  // extra-power item
    ColorEgg = 18,    // colour egg (activity currency)
    Score = 19,       // activity score
};

inline constexpr EnumNames<ItemType, 19> kItemTypeNames{{{
    {ItemType::Coin, "Coin"},
    {ItemType::Jewel, "Jewel"},
    {ItemType::Strength, "Strength"},
    {ItemType::DoubleCoin, "DoubleCoin"},
    {ItemType::FlyBomb, "FlyBomb"},
    {ItemType::ProtectShield, "ProtectShield"},
    {ItemType::SpeedUp, "SpeedUp"},
    {ItemType::ChangeToRobot, "ChangeToRobot"},
    {ItemType::AddTime, "AddTime"},
    {ItemType::Apple, "Apple"},
    {ItemType::Pear, "Pear"},
    {ItemType::Banana, "Banana"},
    {ItemType::Grape, "Grape"},
    {ItemType::Ginseng, "Ginseng"},
    {ItemType::Ganoderma, "Ganoderma"},
    {ItemType::Magnet, "Magnet"},
    {ItemType::ExtraPower, "ExtraPower"},
    {ItemType::ColorEgg, "ColorEgg"},
    {ItemType::Score, "Score"},
}}};

inline std::string_view ItemTypeName(ItemType t) {
    return kItemTypeNames.NameOf(t);
}
/// Member name or number; throws FormatError otherwise.
inline ItemType ParseItemType(std::string_view text) {
    return kItemTypeNames.Parse(text, "ItemType");
}
