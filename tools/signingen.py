#!/usr/bin/env python3
"""Kart Rush sign-in table: writes assets/Data/SignInData.csv (CR LF line ends).

One row per day of the seven-day cycle. "RewardId" lists the day's rewards joined by "|": a reward
id of RewardData (ids 1 to 19 are the item kinds), or a racer as "model^fallback" (the racer's model
id, and the reward id given instead to a player who already has a racer of that kind). "RewardCount"
holds the amount of each reward (of the fallback, for a racer); "Title" is the day's caption.

Usage: tools/signingen.py [--out assets/Data]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from datagen import write_table  # noqa: E402

# Reward ids of RewardData.
COINS, JEWELS, ENERGY, FLY_BOMB, SHIELD, SPEED_UP = 1, 2, 3, 5, 6, 7
# Day 7's racer: Goldie (kind 2) at level 1; a player who has Goldie gets 50 jewels instead.
GOLDIE = 201

# (rewards, counts) per day; the gifts grow through the week and day 7 is the big one.
DAYS = [
    ([COINS], [500]),
    ([COINS, SPEED_UP], [800, 2]),
    ([JEWELS], [10]),
    ([FLY_BOMB, SHIELD], [2, 2]),
    ([COINS, ENERGY], [2000, 5]),
    ([JEWELS, SPEED_UP], [20, 3]),
    ([f"{GOLDIE}^{JEWELS}", COINS], [50, 3000]),
]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(root, "assets", "Data"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    rows = []
    for day, (rewards, counts) in enumerate(DAYS, start=1):
        assert len(rewards) == len(counts), day
        rows.append([day, "|".join(map(str, rewards)), "|".join(map(str, counts)), f"Day {day}"])
    write_table(args.out, "SignInData", ["Id", "RewardId", "RewardCount", "Title"], rows)


if __name__ == "__main__":
    main()
