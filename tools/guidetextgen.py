#!/usr/bin/env python3
"""Kart Rush tutorial bubbles: writes assets/Data/GuideTextData.csv (CR LF line ends).

One row per bubble id. "Position" is "0*x*y*z": the bubble's centre in the tutorial overlay
(design units, 1280 x 720, origin at the centre, y up); the first number is not read. "XScale" 1
puts the bubble's tail at its lower left, -1 at its lower right. Each bubble stands clear of the
button it talks about (the overlay moves a bubble that would still cover its button, for screens
of other shapes).

Usage: tools/guidetextgen.py [--out assets/Data]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from datagen import write_table  # noqa: E402

# id: (text, (x, y), x scale, where it is used)
BUBBLES = {
    1: ("Your racer is ready. Tap Start and show them how it's done!", (262, -96), 1,
        "level 4 briefing, start button"),
    2: ("Coins in your pocket! Upgrade your racer to make it faster.", (110, -105), 1,
        "main menu, upgrade button"),
    3: ("Now pick your next race: tap Levels.", (300, -40), -1,
        "main menu, level button"),
    4: ("Every upgrade adds speed and power. Tap to upgrade!", (-190, -232), -1,
        "character screen, upgrade button"),
    8: ("Tap the left arrow to steer left and grab the coins!", (-300, 0), 1,
        "race, left steering"),
    9: ("Now tap the right arrow to steer right!", (-170, 0), 1,
        "race, right steering"),
    10: ("You picked up an item! Tap it to use it.", (260, 0), -1,
         "race, use-item button"),
    11: ("Launch a fly bomb at the racers ahead!", (130, 110), -1,
         "race, fly-bomb button"),
    12: ("Tap for a burst of speed!", (130, 0), -1,
         "race, speed-up button"),
    15: ("Items are made for using: tap to fire yours!", (260, 0), -1,
         "race, item hint"),
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(root, "assets", "Data"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    rows = []
    for bubble_id, (text, (x, y), x_scale, _where) in sorted(BUBBLES.items()):
        rows.append([bubble_id, text, f"0*{x}*{y}*0", x_scale, "true"])
    write_table(args.out, "GuideTextData", ["Id", "Text", "Position", "XScale", "IsShow"], rows)


if __name__ == "__main__":
    main()
