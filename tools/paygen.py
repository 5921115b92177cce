#!/usr/bin/env python3
"""Kart Rush offers: writes the pay table, the shop table and the pay configuration of every
distribution from one list of offers, so that a price, its goods and its texts never disagree.

  assets/Data/PayData.csv                   one row per pay entry: code, price, description, button
  assets/Data/ShopData.csv                  the shop's slots: the entry sold, the kind granted, pictures
  assets/Data/PayVersionData/<name>.json    per distribution: how each offer looks and when it is pushed

Prices are in the store's currency unit. In the texts of the configurations "￥" stands for the
price (the game puts the number there). Every distribution starts from the same offers; the
overrides below say where one differs.

Usage: tools/paygen.py [--out assets/Data] [--report]
"""
import argparse
import copy
import json
import os

# Item kinds (the player record's ItemType numbers).
COIN, JEWEL, ENERGY, DOUBLE_COIN, FLY_BOMB, SHIELD, SPEED_UP = 1, 2, 3, 4, 5, 6, 7

DISTRIBUTIONS = ["LiBaoBai", "LiBaoHei", "ShenHe", "ChangWan", "XiaoMiShenHe", "XiaoMiTuiGuang", "GuangDian"]


def goods(*items):
    return "|".join(f"{kind}*{count}" for kind, count in items)


# name: (entry number, price, description (logged), pay-table button, title, goods, hints, extra keys)
OFFERS = [
    ("NewPlayerGift", 1, 1, "starter pack", "Buy", "Starter Pack",
     goods((COIN, 2000), (JEWEL, 30), (FLY_BOMB, 3), (SHIELD, 3), (SPEED_UP, 3)),
     ("Everything a new racer needs", "Once per player"),
     {"ParameterA": "3", "LevelLimitActive": "true", "MinLevelToShow": "2", "DateLimitActive": "false",
      "GiftID": "1"}),
    ("MultiCoin", 2, 4, "permanent double coins", "Buy", "Double Coins", goods((DOUBLE_COIN, 1)),
     ("Every race pays twice the coins", "Yours for good"),
     {"ParameterA": "3", "LevelLimitActive": "true", "MinLevelToShow": "3", "DateLimitActive": "false"}),
    ("RewardsGift3Stars", 3, 2, "three-star pack", "Buy", "Three-Star Pack",
     goods((COIN, 3000), (JEWEL, 10), (SPEED_UP, 2)), ("A reward for three stars", ""), {}),
    ("RewardsGift4Stars", 4, 3, "four-star pack", "Buy", "Four-Star Pack",
     goods((COIN, 5000), (JEWEL, 20), (SHIELD, 3)), ("A reward for four stars", ""), {}),
    ("PowerGift", 5, 2, "energy pack", "Buy", "Energy Pack", goods((ENERGY, 10)),
     ("Ten more races", "Energy refills over time too"), {}),
    ("CoinGift", 6, 2, "bag of coins", "Buy", "Bag of Coins", goods((COIN, 10000)),
     ("10,000 coins for upgrades", ""), {}),
    ("Jewel20Gift", 7, 1, "pouch of jewels", "Buy", "Pouch of Jewels", goods((JEWEL, 20)),
     ("20 jewels", ""), {}),
    ("JewelGift", 8, 6, "chest of jewels", "Buy", "Chest of Jewels", goods((JEWEL, 150)),
     ("150 jewels for drivers and power-ups", ""), {}),
    ("RewardsGift5Stars", 9, 6, "five-star pack", "Buy", "Five-Star Pack",
     goods((COIN, 10000), (JEWEL, 60), (FLY_BOMB, 5)), ("A reward for five stars", ""), {}),
    ("DiscountGift", 10, 3, "discount pack", "Buy", "Discount Pack",
     goods((COIN, 8000), (JEWEL, 40), (SHIELD, 5)), ("More for less, today only", ""), {}),
    ("CharactersGift", 11, 12, "every driver", "Buy", "The Whole Crew", "",
     ("Every driver joins your team", ""),
     {"ParameterA": "4", "LevelLimitActive": "true", "MinLevelToShow": "5", "DateLimitActive": "false"}),
    ("OneKey2FullLV", 12, 6, "driver to the top level", "Buy", "Max Level Now", "",
     ("Your driver goes straight to the top level", ""),
     {"ParameterA": "3", "LevelLimitActive": "true", "MinLevelToShow": "4", "MaxRoleLevelToShow": "3",
      "DateLimitActive": "false"}),
    ("InnerGameGift", 13, 1, "race pack", "Buy", "Race Pack", goods((FLY_BOMB, 5), (COIN, 1000)),
     ("Fly bombs rain on the cars ahead", ""), {}),
    ("Reborn", 14, 0, "revive", "Revive", "Keep Racing?", "",
     ("Revive for 10 jewels", "Pick up where you crashed"),
     {"UseProps": "true", "PropsCost": goods((JEWEL, 10)), "ButtonText": "Revive"}),
    ("SheildGift", 15, 1, "shield pack", "Buy", "Shield Pack", goods((SHIELD, 5)),
     ("Five shields against any hit", ""), {}),
    ("MonthCardGift", 16, 6, "month card", "Buy", "Month Card", goods((JEWEL, 300)),
     ("300 jewels at once", ""), {}),
    ("ChangWanGift", 17, 8, "welcome back pack", "Buy", "Welcome Back Pack",
     goods((COIN, 20000), (JEWEL, 100), (ENERGY, 10)), ("A big thank-you for coming back", ""),
     {"GiftID": "1", "ParameterA": "2", "LevelLimitActive": "true", "MinLevelToShow": "6",
      "DateLimitActive": "true", "SignInDaysToShow": "2|4|6|7"}),
    ("Shop", 18, 0, "shop confirmation", "Buy", "Shop", "", ("", ""), {}),
    ("FreeInnerGameGift", 19, 0, "free race gift", "Take it", "Free Race Gift", goods((FLY_BOMB, 3)),
     ("A gift for this race", ""), {"ButtonText": "Take it"}),
    ("FreeReborn", 20, 0, "free revive", "Revive", "Free Revive", "", ("Revive for free", ""),
     {"ButtonText": "Revive"}),
    ("ValtZhaohuan", 21, 0, "summon box", "Call", "New Driver", "", ("", ""),
     {"ParameterA": "2", "LevelLimitActive": "true", "MinLevelToShow": "3", "DateLimitActive": "false",
      "ButtonText": "Call"}),
    ("FreeStar", 22, 0, "free gift for a video", "Watch", "Free Gift", goods((COIN, 500), (JEWEL, 5)),
     ("Watch a short video", "and take these for free"), {"ButtonText": "Watch"}),
    ("FreeEnergy", 23, 0, "free energy for a video", "Watch", "Free Energy", goods((ENERGY, 5)),
     ("Watch a short video", "and race on"), {"ButtonText": "Watch"}),
    ("RemoveAds", 1000, 3, "remove ads", "Buy", "Remove Ads", "", ("No more videos between races", ""),
     {"Active": "false"}),
]

# The shop's slots, left to right: entry sold, kind granted, picture of the kind, picture of the pack.
SHOP = [
    ("JewelGift", "Jewel", "jewel_icon", "pack_gems_large"),
    ("Jewel20Gift", "Jewel", "jewel_icon", "pack_gems_small"),
    ("CoinGift", "Coin", "coin_icon", "pack_coins"),
    ("PowerGift", "Strength", "strength_icon", "pack_energy"),
    ("MultiCoin", "DoubleCoin", "doublecoin_icon", "pack_doublecoin"),
]

# Entries the store sells (the others never reach it).
SOLD = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17}

GOLD, WHITE, INK = "255|214|79|255", "255|255|255|255", "40|22|8|255"


def entry(offer):
    name, number, price, _, _, title, content, (hint1, hint2), extra = offer
    e = {
        "Active": "true",
        "Title": title,
        "Content": content,
        "ButtonText": "$￥" if number in SOLD else "Claim",
        "HintText1": hint1,
        "HintText1Active": "true" if hint1 else "false",
        "Hint1Color": GOLD,
        "Hint1ShadowColor": "0|0|0|128",
        "Hint1OutlineColor": INK,
        "Hint1FontSize": "30",
        "HintText2": hint2,
        "HintText2Active": "true" if hint2 else "false",
        "Hint2Color": WHITE,
        "Hint2ShadowColor": "0|0|0|128",
        "Hint2OutlineColor": INK,
        "Hint2FontSize": "24",
        "DescText1": "",
        "DescText1Active": "false",
        "DescText2": "",
        "DescText2Active": "false",
        "CloseBtSprite": "kit_close",
        "CloseBtScale": "1",
        "NowBuyOnClickArea": "300*88",
        "ShowCancelBt": "false",
        "UseProps": "false",
        "PropsCost": "",
        "ShowTimes": "0",
        "GiftID": "0",
        "LevelToShow": "",
        "AsReplenishGift": "false",
        "ParameterA": "0",
        "LevelLimitActive": "false",
        "MinLevelToShow": "0",
        "MaxRoleLevelToShow": "0",
        "DateLimitActive": "false",
        "SignInDaysToShow": "",
    }
    e.update(extra)
    return name, e


def base_configuration():
    config = {}
    for offer in OFFERS:
        name, e = entry(offer)
        config[name] = e
    config["JsonCtrlBt"] = {"JsonCtrlBt": "true"}
    config["BtNeedShowCost"] = {"BtNeedShowCost": "true"}
    config["HintTextDependOnBt"] = {"HintTextDependOnBt": "false"}
    config["FreeRebornTimes"] = {"FreeRebornTimes": "1"}
    config["Version"] = "1.0"
    return config


def override(config, changes):
    for key, value in changes.items():
        if isinstance(value, dict) and isinstance(config.get(key), dict):
            config[key].update(value)
        else:
            config[key] = value


# Where a distribution differs from the plain one.
OVERRIDES = {
    # Gift offers styled to push: the hint quotes the button, hints in a warmer gold, the
    # video boxes offer a cancel button beside the close button.
    "LiBaoHei": {
        "HintTextDependOnBt": {"HintTextDependOnBt": "true"},
        **{n: {"Hint1Color": "255|172|0|255", "Hint1OutlineColor": "214|98|30|255"}
           for n, *_ in OFFERS},
        "FreeEnergy": {"ShowCancelBt": "true", "Hint1Color": "255|172|0|255", "Hint1OutlineColor": "214|98|30|255"},
        "FreeStar": {"ShowCancelBt": "true", "Hint1Color": "255|172|0|255", "Hint1OutlineColor": "214|98|30|255"},
    },
    # The store's review builds: every price written out on the button, more free revives.
    "ShenHe": {n: {"ButtonText": "Buy for $￥"} for n, number, *_ in OFFERS if number in SOLD}
    | {"FreeRebornTimes": {"FreeRebornTimes": "3"}},
    "XiaoMiShenHe": {n: {"ButtonText": "Buy for $￥"} for n, number, *_ in OFFERS if number in SOLD}
    | {"FreeRebornTimes": {"FreeRebornTimes": "3"}},
    # Free play: revives are free, the pushed packs are off.
    "ChangWan": {"FreeRebornTimes": {"FreeRebornTimes": "1000"}, "ChangWanGift": {"Active": "false"}},
    "XiaoMiTuiGuang": {"HintTextDependOnBt": {"HintTextDependOnBt": "true"}},
    # The broadcaster's build keeps the purses full: only the race packs are offered.
    "GuangDian": {n: {"Active": "false"} for n in ("CoinGift", "JewelGift", "Jewel20Gift", "ChangWanGift",
                                                    "MonthCardGift", "DiscountGift")},
}


def configurations():
    out = {}
    for name in DISTRIBUTIONS:
        config = copy.deepcopy(base_configuration())
        override(config, OVERRIDES.get(name, {}))
        config["Version"] = f"{name}-1.0"
        out[name] = config
    return out


def write_csv(path, header, rows):
    lines = [",".join(header)] + [",".join(str(c) for c in row) for row in rows]
    for line in lines:
        if any(ch in line for ch in "\r\n"):
            raise ValueError(f"{path}: a cell holds a line break")
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


def pay_rows():
    rows = []
    for name, number, price, desc, button, *_ in OFFERS:
        if "," in desc or "," in button:
            raise ValueError(f"{name}: a comma in a cell")
        rows.append((number, 30000 + number, name, price, desc, button))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "assets", "Data"))
    parser.add_argument("--report", action="store_true", help="print the offers")
    args = parser.parse_args()

    write_csv(os.path.join(args.out, "PayData.csv"), ["Id", "PayCode", "PayType", "Cost", "Desc", "BuyBtName"],
              pay_rows())
    write_csv(os.path.join(args.out, "ShopData.csv"), ["Id", "PayJsonType", "ItemType", "IconName", "GiftIcon"],
              [(i + 1, *slot) for i, slot in enumerate(SHOP)])
    folder = os.path.join(args.out, "PayVersionData")
    os.makedirs(folder, exist_ok=True)
    for name, config in configurations().items():
        with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8", newline="\n") as f:
            json.dump(config, f, ensure_ascii=False, indent=2)
            f.write("\n")
    if args.report:
        for name, number, price, _, _, title, content, *_ in OFFERS:
            print(f"{number:5} {name:18} {price:>3} {title:20} {content}")


if __name__ == "__main__":
    main()
