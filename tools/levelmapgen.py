#!/usr/bin/env python3
"""Kart Rush level map layout: writes assets/Data/LevelItemJsonData.json, the places of the level
buttons on the scrolling level map.

The map is a strip 8000 units long (UI units, origin at its left end, y up from its middle line).
The buttons follow one winding road from the left end to the right end. The road climbs into the
mountains where the levels race on snow, comes down to the coast for the seaside tracks, and runs
through the woods, the city and the desert between, so the map reads as a journey through the
places of the levels (each level's theme is the "SceneType" of Data/GameLevelData).

The file is a JSON object: "level0", "level1", ... (one key per level, in order), each "x|y|z".

Usage: tools/levelmapgen.py [--data assets/Data] [--report]
"""
import argparse
import csv
import json
import math
import os

MAP_LENGTH = 8000.0
# Room left at either end so that the first and last buttons are not cut by the screen edge.
END_MARGIN = 170.0
# Highest and lowest the road may go: clear of the currency bar above and the buttons below.
Y_TOP, Y_BOTTOM = 170.0, -210.0
# Height of the road by theme: the mountains up high, the coast low down.
THEME_HEIGHT = {"Snow": 110.0, "Forest": 40.0, "City": -10.0, "Desert": -60.0, "Seaside": -110.0}
# A gentle sway on top, so even a run of one theme winds.
SWAY, SWAY_PERIOD = 105.0, 7.0  # units, buttons per period


def themes(data_dir):
    with open(os.path.join(data_dir, "GameLevelData.csv"), newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    rows.sort(key=lambda r: int(r["Id"]))
    return [r["SceneType"] for r in rows]


def layout(level_themes):
    n = len(level_themes)
    heights = [THEME_HEIGHT.get(t, 0.0) for t in level_themes]
    # Smoothed over the neighbours, so the road climbs and falls over a few buttons.
    weights = (0.15, 0.2, 0.3, 0.2, 0.15)
    smooth = []
    for i in range(n):
        acc = wsum = 0.0
        for k, w in enumerate(weights):
            j = i + k - len(weights) // 2
            if 0 <= j < n:
                acc += heights[j] * w
                wsum += w
        smooth.append(acc / wsum)
    step = (MAP_LENGTH - 2 * END_MARGIN) / max(1, n - 1)
    points = []
    for i in range(n):
        x = END_MARGIN + step * i
        y = smooth[i] + SWAY * math.sin(2 * math.pi * i / SWAY_PERIOD)
        y = max(Y_BOTTOM, min(Y_TOP, y))
        points.append((round(x), round(y), 0))
    return points


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--data", default=os.path.join(here, "..", "assets", "Data"))
    ap.add_argument("--report", action="store_true")
    args = ap.parse_args()
    level_themes = themes(args.data)
    points = layout(level_themes)
    lines = ["{"]
    for i, (x, y, z) in enumerate(points):
        comma = "," if i + 1 < len(points) else ""
        lines.append(f'  {json.dumps("level" + str(i))}: "{x}|{y}|{z}"{comma}')
    lines.append("}")
    with open(os.path.join(args.data, "LevelItemJsonData.json"), "w", newline="", encoding="utf-8") as f:
        f.write("\r\n".join(lines) + "\r\n")
    if args.report:
        for i, ((x, y, _), t) in enumerate(zip(points, level_themes)):
            print(f"level {i + 1:2d}  {t:8s}  x {x:5d}  y {y:5d}")


if __name__ == "__main__":
    main()
