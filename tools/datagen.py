#!/usr/bin/env python3
"""Kart Rush content generator: writes the game tables of assets/Data (CR LF line ends).

Tables written here: LevelData, GameLevelData, ModelData, ItemGroupData, PropConfigData,
WuJingConfigData, WuJingScenepathData, MissionData, RewardData, BuySkillData, StrengthData,
AchievementData, DailyMissionData and the small activity tables. RoadData comes from
trackgen.py, whose tracks this script reads for lap lengths (time limits, coin targets and item
layouts are sized to the track).

Usage: tools/datagen.py [--out assets/Data] [--report]
"""
import argparse
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import trackgen  # noqa: E402

NUM_LEVELS = 55


def write_table(out_dir, name, header, rows):
    lines = [",".join(header)]
    for row in rows:
        cells = [str(c) for c in row]
        for c in cells:
            if "," in c or "\r" in c or "\n" in c:
                raise SystemExit(f"{name}: cell {c!r} holds a comma or a line break")
        if len(cells) != len(header):
            raise SystemExit(f"{name}: row {cells[0]} has {len(cells)} cells, header {len(header)}")
        lines.append(",".join(cells))
    with open(os.path.join(out_dir, name + ".csv"), "w", newline="", encoding="utf-8") as f:
        f.write("\r\n".join(lines) + "\r\n")


def num(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("", "-0") else "0"
    return str(v)


# ---------------------------------------------------------------------------------------------
# Characters: five kinds, five levels each. Kind 5 is the female driver.

KIND_FIELDS = ("kind", "name", "desc", "speed", "accel", "shape", "skill_level", "skill", "skill_desc", "voice",
               "cost")
# speed, accel and shape are level 1's; cost is the price of each level (the first buys the kind).
KINDS = [dict(zip(KIND_FIELDS, row)) for row in [
    (1, "Dash", "A street racer who lives for the straights.|Top speed is his game.",
     58.0, 0.42, 5.0, 3, "Turbo Tune", "Speed-ups last 10% longer", "ValtmanHeroA",
     [("Coin", 0), ("Coin", 2000), ("Coin", 5000), ("Coin", 12000), ("Jewel", 60)]),
    (2, "Goldie", "A treasure hunter with quick hands.|Jumps off the line and never misses a coin.",
     56.0, 0.52, 5.0, 2, "Lucky Wheels", "Coins at the finish +10%", "ValtmanHeroB",
     [("Coin", 8000), ("Coin", 3000), ("Coin", 7000), ("Coin", 15000), ("Jewel", 80)]),
    (3, "Brick", "A builder in an armoured truck.|Slow to start but hard to stop.",
     55.0, 0.38, 6.0, 3, "Iron Hide", "Shields hold 1 second longer", "ValtmanHeroC",
     [("Coin", 15000), ("Coin", 4000), ("Coin", 9000), ("Coin", 18000), ("Jewel", 100)]),
    (4, "Sparky", "An inventor whose kart turns into a robot.|Nimble in traffic.",
     56.5, 0.48, 7.0, 4, "Mecha Master", "Robot form lasts 20% longer", "ValtmanHeroD",
     [("Jewel", 120), ("Coin", 6000), ("Coin", 12000), ("Jewel", 60), ("Jewel", 120)]),
    (5, "Luna", "The fastest driver on the circuit.|Her missiles leave rivals seeing stars.",
     57.0, 0.44, 5.0, 3, "Sharp Shooter", "Missile stuns last 1 second longer", "ValtmanMother",
     [("Jewel", 200), ("Coin", 8000), ("Coin", 15000), ("Jewel", 80), ("Jewel", 160)]),
]]
SPEED_STEP = {1: 3.2, 2: 2.8, 3: 2.6, 4: 2.9, 5: 3.4}
ACCEL_STEP = {1: 0.035, 2: 0.04, 3: 0.03, 4: 0.04, 5: 0.035}
SHAPE_STEP = {1: 0.5, 2: 0.5, 3: 0.5, 4: 0.6, 5: 0.5}


def player_stats(kind, level):
    k = KINDS[kind - 1]
    speed = k["speed"] + SPEED_STEP[kind] * (level - 1)
    accel = k["accel"] + ACCEL_STEP[kind] * (level - 1)
    shape = k["shape"] + SHAPE_STEP[kind] * (level - 1)
    return speed, accel, shape


def mean_player_speed(level):
    return sum(player_stats(k["kind"], level)[0] for k in KINDS) / len(KINDS)


# As opponents the models run at top speeds of their own, not tied to the player's: each level a
# band six wide above the one below, from a level-1 field well behind a new kart to level-5 models
# that outrun a full one. Within a band each kind keeps a character of its own (Dash and Luna
# quick, Brick slow), so that between them the kinds cover the whole range and a level's field can
# be set to any pace (field_paces, fit_field).
OPP_BASE_SPEED = {1: 50.0, 2: 56.25, 3: 62.5, 4: 68.75, 5: 75.0}
OPP_KIND_SPEED = {1: 3.0, 2: -1.5, 3: -3.0, 4: 0.0, 5: 1.5}
OPP_KIND_ACCEL = {1: 0.78, 2: 0.9, 3: 0.75, 4: 0.85, 5: 0.8}


def model_stats(kind, level):
    speed, accel, shape = player_stats(kind, level)
    opp_speed = OPP_BASE_SPEED[level] + OPP_KIND_SPEED[kind]
    opp_accel = accel * OPP_KIND_ACCEL[kind]
    return speed, accel, shape, opp_speed, opp_accel


def opp_speed(mid):
    return model_stats(mid // 100, mid % 100)[3]


def model_rows():
    rows = []
    for k in KINDS:
        for level in range(1, 6):
            mid = k["kind"] * 100 + level
            speed, accel, shape, opp_speed, opp_accel = model_stats(k["kind"], level)
            cost_type, cost = k["cost"][level - 1]
            rows.append([mid, k["name"], k["desc"], "true", 5, f"Character{mid}", f"Mecha{mid}",
                         f"player_icon_{k['kind']}", f"role_icon_{k['kind']}", k["voice"],
                         f"ChangeBuddy{k['kind']}", cost_type, cost, num(speed), num(accel), num(opp_speed),
                         num(opp_accel), num(shape), k["skill_level"], k["skill"], f"skill_icon_{k['kind']}",
                         k["skill_desc"]])
    return rows


MODEL_HEADER = ["Id", "Name", "Desc", "IsUse", "MaxLevel", "TemplateName", "MechaTemplateName", "PlayerIcon",
                "RoleIcon", "ValtmanSound", "ChangeSound", "UpgradeCostType", "UpgradeCost", "RunSpeed",
                "Acceleration", "OppRunSpeed", "OppAccleration", "ShapeTime", "SkillLevel", "LevelSkill",
                "LevelSkillIcon", "LevelSkillDesc"]

# ---------------------------------------------------------------------------------------------
# Item groups. Positions: x is the lateral offset (positive left, within -18..18), z the
# distance from the start of the group. The last entry stands at the group's length.

IDENT = "0*0*0*1"
COIN_VALUE = {"CoinProp": 1, "BigCoinProp": 5}


class Group:
    def __init__(self, gid, note, kind):
        self.id = gid
        self.note = note
        self.kind = kind  # coins, boxes, pads, traffic, obstacles, gifts, mixed, tutorial, insert
        self.entries = []

    def add(self, name, x, z, other=""):
        self.entries.append((name, float(x), float(z), other))
        return self

    def coins(self, x0, z0, x1, z1, n, big_every=0):
        for i in range(n):
            t = i / (n - 1) if n > 1 else 0.0
            name = "BigCoinProp" if big_every and (i + 1) % big_every == 0 else "CoinProp"
            self.add(name, x0 + (x1 - x0) * t, z0 + (z1 - z0) * t)
        return self

    def arc(self, z0, z1, n, amp, phase=0.0, x=0.0):
        for i in range(n):
            t = i / (n - 1)
            self.add("CoinProp", x + amp * math.sin(math.pi * t * 2 * 0.5 + phase), z0 + (z1 - z0) * t)
        return self

    def content(self):
        es = sorted(self.entries, key=lambda e: e[2])
        parts = []
        for name, x, z, other in es:
            f = f"{name}^{num(x)}* 0* {num(z)}^{IDENT}"
            if other:
                f += "^^" + other
            parts.append(f)
        return "|".join(parts)

    def length(self):
        return max(e[2] for e in self.entries)

    def coin_value(self):
        return sum(COIN_VALUE.get(e[0], 0) for e in self.entries)

    def item_boxes(self):
        return sum(1 for e in self.entries if e[0] == "RandomProp" or e[0].startswith("CommonProp"))


def traffic(i):
    return f"NormalCar{(i % 5) + 1}"


def van(i):
    return f"NormalNPCCar{(i % 4) + 1}"


def build_groups():
    g = {}

    def new(gid, note, kind):
        g[gid] = Group(gid, note, kind)
        return g[gid]

    # coins
    new(1, "coin line centre", "coins").coins(0, 40, 0, 220, 10)
    new(2, "coin line left", "coins").coins(10, 40, 10, 220, 10)
    new(3, "coin line right", "coins").coins(-10, 40, -10, 220, 10)
    z = new(4, "coin zigzag", "coins")
    for i in range(12):
        z.add("CoinProp", [-10, 0, 10, 0][i % 4], 40 + 18 * i)
    new(5, "coin arc right to left", "coins").coins(-12, 40, 12, 260, 12, big_every=6)
    new(6, "twin coin lines", "coins").coins(8, 40, 8, 200, 9).coins(-8, 40, -8, 200, 9)
    new(7, "coin diagonal left to right", "coins").coins(14, 40, -14, 240, 11)
    c8 = new(8, "big coin cluster", "coins")
    for x in (-8, 0, 8):
        c8.add("BigCoinProp", x, 120)
    for i in range(8):
        a = 2 * math.pi * i / 8
        c8.add("CoinProp", 14 * math.cos(a), 120 + 30 * math.sin(a))
    c8.add("CoinProp", 0, 180)
    w = new(9, "coin wedge", "coins")
    for r in range(5):
        for c in range(r + 1):
            w.add("CoinProp", (c - r / 2) * 6, 40 + 25 * r)
    w.add("BigCoinProp", 0, 180)
    # item boxes
    new(10, "random box row", "boxes").add("RandomProp", -10, 60).add("RandomProp", 0, 60).add(
        "RandomProp", 10, 60).coins(0, 100, 0, 160, 4)
    new(11, "random box pair with coins", "boxes").coins(-6, 40, -6, 120, 5).add("RandomProp", -6, 150).add(
        "RandomProp", 6, 150).coins(6, 180, 6, 240, 4)
    s12 = new(12, "staggered random boxes", "boxes")
    for i, x in enumerate((-12, 0, 12, 0, -12)):
        s12.add("RandomProp", x, 50 + 45 * i)
    new(13, "missile box", "boxes").coins(0, 40, 0, 120, 5).add("CommonPropMissile", 0, 150).coins(
        10, 170, 10, 230, 4)
    new(14, "mushroom and shield boxes", "boxes").add("CommonPropMushroom", -9, 80).add(
        "CommonPropShield", 9, 80).coins(0, 110, 0, 200, 6)
    # speed-up pads
    new(15, "pad and coin run", "pads").add("SpeedUpProp", 0, 40).coins(0, 80, 0, 260, 10)
    new(16, "pads left and right", "pads").add("SpeedUpProp", 10, 50).add("SpeedUpProp", -10, 50).coins(
        10, 90, 10, 170, 5).coins(-10, 90, -10, 170, 5)
    new(17, "pad chain", "pads").add("SpeedUpProp", 0, 40).add("SpeedUpProp", 0, 110).add(
        "SpeedUpProp", 0, 180).coins(8, 60, 8, 200, 8)
    new(18, "pad into random box", "pads").add("SpeedUpProp", -6, 40).coins(-6, 70, -6, 130, 4).add(
        "RandomProp", -6, 160).add("RandomProp", 8, 160)
    # traffic
    new(19, "slow car centre", "traffic").coins(-10, 30, -10, 130, 5).add(traffic(0), 0, 100).coins(
        10, 60, 10, 160, 5)
    new(20, "two cars abreast", "traffic").add(traffic(1), -9, 80).add(traffic(2), 9, 80).coins(
        0, 60, 0, 200, 8)
    new(21, "staggered traffic", "traffic").add(traffic(3), -10, 60).add(traffic(4), 0, 130).add(
        traffic(0), 10, 200).coins(0, 230, 0, 260, 2)
    new(22, "van and car", "traffic").add(van(0), 6, 90).add(traffic(1), -9, 150).coins(12, 100, 12, 220, 6)
    new(23, "convoy in one lane", "traffic").add(traffic(2), 9, 60).add(traffic(3), 9, 110).add(
        traffic(4), 9, 160).coins(-6, 50, -6, 210, 8)
    new(24, "traffic block", "traffic").add(van(1), -12, 100).add(van(2), -4, 100).add(van(3), 4, 115).coins(
        13, 60, 13, 180, 6).add("CoinProp", 13, 200)
    # obstacles
    new(25, "barrier with coins round it", "obstacles").add("ObstacleBarrier", 0, 100).coins(
        -12, 60, -12, 140, 5).coins(12, 60, 12, 140, 5).add("CoinProp", 0, 160)
    new(26, "cones on the left", "obstacles").add("ObstacleCones", 12, 80).add("ObstacleCones", 4, 90).coins(
        -10, 50, -10, 170, 6)
    new(27, "cones on the right", "obstacles").add("ObstacleCones", -12, 80).add("ObstacleCones", -4, 90).coins(
        10, 50, 10, 170, 6)
    sl = new(28, "barrier slalom", "obstacles")
    for i, x in enumerate((-8, 8, -8, 8)):
        sl.add("ObstacleBarrier", x, 60 + 60 * i).add("CoinProp", -x, 60 + 60 * i)
    new(29, "barrier gate with a pad", "obstacles").add("ObstacleBarrier", -11, 100).add(
        "ObstacleBarrier", 11, 100).add("SpeedUpProp", 0, 100).coins(0, 130, 0, 200, 4)
    # gifts and eggs
    new(30, "gift box on a coin arc", "gifts").arc(40, 200, 9, 10).add("LiBaoProp", 0, 240)
    new(31, "colour egg line", "gifts").coins(0, 40, 0, 120, 5).add("ColorEggProp", 0, 150).coins(
        0, 180, 0, 220, 3)
    new(32, "egg between coin lines", "gifts").coins(-10, 40, -10, 200, 8).add("ColorEggProp", 0, 120).coins(
        10, 40, 10, 200, 8)
    new(33, "gift box behind random boxes", "gifts").add("RandomProp", -9, 60).add("RandomProp", 9, 60).add(
        "LiBaoProp", 0, 140).coins(0, 170, 0, 230, 4)
    # mixed
    new(34, "coins box and car", "mixed").coins(8, 40, 8, 120, 5).add("RandomProp", 0, 150).add(
        traffic(1), -8, 190).coins(8, 180, 8, 240, 4)
    new(35, "pad coins and barrier", "mixed").add("SpeedUpProp", 0, 40).coins(0, 70, 0, 170, 6).add(
        "ObstacleBarrier", 0, 230).coins(12, 210, 12, 250, 3)
    m36 = new(36, "coin S round traffic", "mixed").add(traffic(2), 0, 120)
    for i in range(12):
        m36.add("CoinProp", 11 * math.sin(math.pi * i / 5.5), 40 + 20 * i)
    new(37, "box row then traffic", "mixed").add("RandomProp", -10, 50).add("RandomProp", 10, 50).add(
        traffic(3), -6, 140).add(traffic(4), 7, 170).coins(0, 200, 0, 250, 3)
    new(38, "gauntlet", "mixed").add(traffic(0), -10, 60).add("ObstacleBarrier", 6, 100).add(
        van(0), -4, 150).add("SpeedUpProp", 10, 180).add("ObstacleCones", -10, 210).coins(10, 200, 10, 270, 4)
    new(39, "long line with a box", "mixed").coins(0, 40, 0, 150, 7).add("RandomProp", 0, 180).coins(
        0, 210, 0, 320, 7, big_every=7)
    grid = new(40, "coin grid", "coins")
    for r in range(4):
        for x in (-12, -4, 4, 12):
            grid.add("CoinProp", x, 50 + 30 * r)
    grid.add("BigCoinProp", 0, 180)
    new(41, "quiet stretch", "coins").coins(0, 80, 0, 200, 4)
    new(42, "speed run", "pads").add("SpeedUpProp", -8, 40).coins(-8, 70, -8, 150, 5).add(
        "SpeedUpProp", 8, 180).coins(8, 210, 8, 290, 5)
    ts = new(43, "traffic slalom", "traffic")
    for i, x in enumerate((-10, 10, -2, 12, -12)):
        ts.add(traffic(i) if i % 2 == 0 else van(i), x, 60 + 45 * i)
    ts.coins(0, 70, 0, 250, 6)
    new(44, "boxes and eggs", "gifts").add("RandomProp", -8, 60).add("ColorEggProp", 8, 60).add(
        "RandomProp", 0, 130).add("ColorEggProp", -8, 200).coins(8, 150, 8, 230, 4)
    new(45, "finale", "mixed").add("SpeedUpProp", 0, 40).coins(0, 70, 0, 130, 4).add("RandomProp", -10, 160).add(
        "RandomProp", 10, 160).add(van(1), 0, 210).add("ObstacleCones", 12, 250).coins(-10, 240, -10, 300, 4)
    # tutorial: level 1 (steer left, steer right, use the item) and level 2 (fly bomb, speed-up)
    t1 = new(100, "tutorial: steering and items", "tutorial")
    # markers stand across the road so that the player meets one wherever the car is
    for x in (-10, 0, 10):
        t1.add("GuideItem", x, 50, "0&0")
    t1.coins(10, 70, 10, 170, 6)
    for x in (-10, 0, 10):
        t1.add("GuideItem", x, 200, "0&1")
    t1.coins(-10, 220, -10, 320, 6)
    t1.add("RandomProp", -10, 360, "0&15").add("RandomProp", 0, 360, "0&15").add("RandomProp", 10, 360, "0&15")
    t1.add("GuideItem", 0, 400, "0&2").add("GuideItem", -10, 400, "0&2").add("GuideItem", 10, 400, "0&2")
    t1.coins(0, 440, 0, 560, 6)
    t2 = new(101, "tutorial: fly bomb and speed-up", "tutorial")
    t2.coins(0, 40, 0, 120, 5).add("GuideItem", 0, 150, "0&3").add("GuideItem", -10, 150, "0&3").add(
        "GuideItem", 10, 150, "0&3")
    t2.coins(0, 180, 0, 300, 6).add("GuideItem", 0, 330, "0&4").add("GuideItem", -10, 330, "0&4").add(
        "GuideItem", 10, 330, "0&4")
    t2.coins(0, 360, 0, 480, 6)
    # laid just ahead of the player when a speed-up, fly bomb or shape-shift starts: a coin
    # trail and traffic to knock away while invincible
    new(5000, "power-up trail", "insert").coins(0, 0, 0, 180, 10, big_every=5).add(traffic(0), -10, 90).add(
        van(2), 10, 150)
    return g


# ---------------------------------------------------------------------------------------------
# Levels

MISSIONS = [
    # id, type, text (N is the target; the briefing, the race and the result all show it), icon
    (1, "LimitTime", "Finish within N seconds", "mission_time"),
    (2, "Ranking", "Place N or better", "mission_rank"),
    (3, "Ranking", "Win the duel", "mission_duel"),
    (4, "Coin", "Collect N coins", "mission_coin"),
    (5, "Crash", "Fewer than N bumps", "mission_crash"),
    (6, "Item", "Use N items", "mission_item"),
    (7, "BeHitByItem", "Fewer than N weapon hits", "mission_shield"),
    (8, "SpeedUp", "Start N speed-ups", "mission_speedup"),
    (9, "CrashCar", "Knock away N traffic cars", "mission_crashcar"),
    (10, "Ranking", "Finish on the podium", "mission_rank"),
    (11, "Ranking", "Win the race", "mission_win"),
]

REWARDS = [
    (1, "Coin", "Coins"), (2, "Jewel", "Jewels"), (3, "Strength", "Energy"), (4, "DoubleCoin", "Double coins"),
    (5, "FlyBomb", "Fly bomb"), (6, "ProtectShield", "Shield"), (7, "SpeedUp", "Speed-up"),
    (8, "ChangeToRobot", "Robot form"), (9, "AddTime", "Extra time"), (10, "Apple", "Apple"),
    (11, "Pear", "Pear"), (12, "Banana", "Banana"), (13, "Grape", "Grape"), (14, "Ginseng", "Ginseng"),
    (15, "Ganoderma", "Lingzhi"), (16, "Magnet", "Magnet"), (17, "ExtraPower", "Extra power"),
    (18, "ColorEgg", "Colour egg"), (19, "Score", "Score"),
]

TRACKS = {t.id: t for t in trackgen.TRACKS}
# The order in which the tracks appear in the level map; a new one every few levels.
TRACK_ORDER = [1, 2, 3, 6, 4, 5, 7, 8, 9, 10]
ICON = {"Seaside": "level_seaside", "Forest": "level_forest", "City": "level_city", "Desert": "level_desert",
        "Snow": "level_snow"}


def lap_lengths():
    laps = {}
    for t in trackgen.TRACKS:
        control, _, faults = trackgen.build(t)
        if faults:
            raise SystemExit(f"{t.name}: {faults}")
        info, faults = trackgen.check(t, control)
        laps[t.id] = info["lap"]
    return laps


def level_plan():
    """(mode, track id, laps) for each level: a learning curve with the goals recurring."""
    plan = {}
    for lv in range(1, NUM_LEVELS + 1):
        if lv <= 3:
            mode = "Rank"
        elif lv in (4, 9):
            mode = "DualMeet"
        elif lv in (5, 10):
            mode = "LimitTime"
        elif lv == 7:
            mode = "Weedout"
        elif lv in (6, 8):
            mode = "Rank"
        else:
            mode = ["Rank", "Weedout", "DualMeet", "Rank", "LimitTime"][(lv - 11) % 5]
            if lv % 10 == 0:
                mode = "Rank"  # every tenth level is a full-field championship race
        # a new track every four levels for the first forty, then the whole calendar mixed
        if lv <= 3:
            track = TRACK_ORDER[lv - 1]
        elif lv <= 40:
            unlocked = min(len(TRACK_ORDER), 3 + (lv - 4) // 4)
            track = TRACK_ORDER[unlocked - 1] if (lv - 4) % 4 == 0 else TRACK_ORDER[(lv * 7) % unlocked]
        else:
            track = TRACK_ORDER[(lv * 3) % len(TRACK_ORDER)]
        if lv <= 2:
            laps = 1
        elif mode == "Weedout":
            laps = 9  # eliminations end the race; the lap count only drives the lap banners
        elif mode == "LimitTime":
            laps = 1 if lv < 20 else 2
        elif lv < 15:
            laps = 2
        elif lv < 35:
            laps = 2 if TRACKS[track].name in ("GlacierRing", "NeonBoulevard") else 3
        else:
            laps = 3
        plan[lv] = (mode, track, laps)
    return plan


def player_level(lv):
    """The character level a player typically drives at this point of the map."""
    return min(5, 1 + (lv - 1) // 11)


# The difficulty the levels are made for: the share of races won by the simulator's autopilot at
# a new player's skill and at a strong player's, driving the character at its level for the stage
# (tools/difficulty_curve.py measures it). Early levels are won most of the time by a new player,
# the middle ones want upgrades or good driving, the last ones are hard even fully upgraded.
WEAK_SKILL = 0.2
STRONG_SKILL = 0.85


def target_wins(lv, skill):
    h = (lv - 1) / (NUM_LEVELS - 1)
    weak = 0.95 - 0.85 * h ** 1.1
    strong = 1.0 - 0.5 * h ** 1.6
    t = min(1.0, max(0.0, (skill - WEAK_SKILL) / (STRONG_SKILL - WEAK_SKILL)))
    return weak + (strong - weak) * t


# Each level's field, closer (+) or further (-) than the curve's formula puts it (for a race
# against the clock: the share of the mean kart's top speed that the time limit asks for): the
# track, the goal and the kinds that make up a field make some levels harder than their place in
# the map asks for. Measured with tools/difficulty_curve.py (its --suggest prints the next values).
PACE_TUNING = {
    1: 0.027, 2: 0.027, 3: 0.028, 4: 0.034, 5: 0.009, 6: 0.044, 8: 0.048, 9: -0.024, 10: 0.031,
    11: 0.004, 12: -0.007, 13: 0.037, 14: 0.033, 15: 0.026, 16: -0.008, 17: -0.022, 18: 0.01,
    19: 0.014, 20: -0.048, 21: -0.033, 22: 0.06, 23: 0.011, 24: 0.019, 25: 0.045, 26: 0.034,
    27: -0.008, 28: 0.009, 29: -0.059, 30: -0.019, 31: -0.012, 32: -0.023, 33: -0.006, 34: 0.015,
    35: 0.01, 36: -0.008, 37: -0.002, 38: -0.003, 39: -0.042, 40: -0.038, 41: -0.003, 42: 0.034,
    43: 0.003, 44: -0.035, 45: 0.044, 46: 0.022, 47: 0.08, 48: 0.08, 49: 0.002, 50: -0.019,
    51: -0.008, 52: 0.08, 53: -0.026, 54: -0.001, 55: -0.015,
}


def field_paces(lv, mode):
    """Top speeds of the opponents in start order, as shares of the mean kart at the stage's
    level: the leader first, the pack, the straggler last."""
    h = (lv - 1) / (NUM_LEVELS - 1)
    # within each stage of eleven levels the field closes in; the map as a whole ramps up
    stage = ((lv - 1) % 11) / 10.0
    pack = 0.95 + 0.09 * h ** 0.6 + 0.025 * math.sin(math.pi * h) + 0.03 * (stage - 0.3)
    if lv % 10 == 0:
        pack += 0.012  # the championship races of every tenth level
    if mode != "LimitTime":
        pack += PACE_TUNING.get(lv, 0.0)
    if mode == "DualMeet":
        return [pack + 0.012] * 2  # one rival, a little quicker than the pack
    if mode == "Weedout":
        pack += 0.03 + 0.04 * h  # three of five go through: a closer field
    leader = pack + 0.02
    return [leader, leader - 0.01, pack, pack - 0.01, pack - 0.045]


def fit_field(paces, top_speed, rng):
    """Opponent model ids for the paces (shares of `top_speed`), one kind each: every pace in
    turn takes the model of a kind not yet in the field whose top speed comes nearest."""
    free = [k["kind"] for k in KINDS]
    rng.shuffle(free)  # among equally good fits, any kind
    field = []
    for pace in paces:
        want = pace * top_speed
        mid = min((kind * 100 + level for kind in free for level in range(1, 6)),
                  key=lambda m: abs(opp_speed(m) - want))
        free.remove(mid // 100)
        field.append(mid)
    return field


def build_levels(groups, laps_by_track):
    plan = level_plan()
    rng = random.Random(20261222)
    level_rows, game_rows = [], []
    pools = {
        "early": [1, 2, 3, 4, 5, 6, 10, 11, 15, 16, 19, 30, 31, 41, 8],
        "mid": [4, 5, 7, 8, 9, 12, 13, 14, 16, 17, 18, 20, 21, 22, 25, 26, 27, 30, 32, 34, 35, 36, 39, 40],
        "late": [7, 9, 12, 13, 17, 18, 21, 22, 23, 24, 25, 26, 27, 28, 29, 33, 34, 35, 36, 37, 38, 42, 43, 44, 45],
    }
    report = []
    for lv in range(1, NUM_LEVELS + 1):
        mode, track, laps = plan[lv]
        t = TRACKS[track]
        lap = laps_by_track[track]
        hard = (lv - 1) / (NUM_LEVELS - 1)  # 0 .. 1
        pl = player_level(lv)
        # item groups: a start group once, then a loop of groups about one lap long
        pool = pools["early"] if lv <= 12 else pools["mid"] if lv <= 30 else pools["late"]
        if lv == 1:
            first = 100
        elif lv == 2:
            first = 101
        else:
            first = rng.choice([1, 5, 6, 15, 39])
        loop, total = [], groups[first].length()
        last = None
        while total < lap * 0.98 or len(loop) < 3:
            gid = rng.choice(pool)
            if gid == last or (groups[gid].kind == "gifts" and any(groups[x].kind == "gifts" for x in loop)):
                continue
            loop.append(gid)
            total += groups[gid].length()
            last = gid
        # Weapons make the later races: every lap offers at least one group of item boxes from
        # level 3, two from level 13 and three from level 31, so that every racer has something
        # to fire. A generator of its own, so that the rest of the level stays as drawn.
        want_boxes = 0 if lv <= 2 else 1 if lv <= 12 else 2 if lv <= 30 else 3
        box_pool = [g for g in pool if groups[g].item_boxes() > 0]
        fill = random.Random(7000 + lv)
        while sum(1 for g in loop if groups[g].item_boxes() > 0) < min(want_boxes, len(loop)):
            plain = [i for i, g in enumerate(loop) if groups[g].item_boxes() == 0]
            i = fill.choice(plain)
            loop[i] = fill.choice([g for g in box_pool if (i == 0 or loop[i - 1] != g)])
        content = [first] + loop
        # opponents: a field of kinds in a shuffled order (the player's own kind is left out when
        # the race starts, so levels list one more), at paces set against the kart a player has
        # at this stage: a leader, a pack and a straggler
        kinds = [2, 3, 4, 5, 1]
        rng.shuffle(kinds)  # drawn as before, so that the rest of the level stays as it was
        opp = fit_field(field_paces(lv, mode), mean_player_speed(pl), random.Random(9000 + lv))
        if mode == "DualMeet":
            opp = opp[:2]  # the first that is not the player's own kind races
        elif lv <= 2:
            opp = opp[:2]
        elif lv <= 6 and mode != "Weedout":
            opp = opp[:3]
        # time: the limit of LimitTime levels, the elimination interval of Weedout levels; the
        # limits are sized for the mean kart of the stage, tighter along the map
        speed = mean_player_speed(pl)
        if mode == "LimitTime":
            # a share of the mean kart's top speed, the whole of it by the end of the map
            eff = 0.88 + 0.26 * hard ** 0.9 + PACE_TUNING.get(lv, 0.0)
            use_time = int(math.ceil(lap * laps / (speed * eff) + 1))
        elif mode == "Weedout":
            use_time = int(round(30 - 12 * hard))
        else:
            use_time = 0
        # rubber band: early opponents are held near the player (leaders slowed soon, stragglers
        # left to straggle); later leaders may run away and the pack catches up fast
        ahead = round(50 + 170 * hard ** 1.2)
        last_dis = round(300 - 200 * hard)
        # coins on offer in one race: the start group once, the loop for the rest of the distance
        loop_coins = sum(groups[x].coin_value() for x in loop)
        loop_len = sum(groups[x].length() for x in loop)
        race_len = lap * (laps if mode != "Weedout" else 4 * use_time * speed / lap)
        coins_on_offer = groups[first].coin_value() + loop_coins * max(0.0, race_len - groups[first].length()) / loop_len
        coin_target = int(round(coins_on_offer * (0.35 + 0.25 * hard) / 5.0)) * 5
        coin_target = max(10, coin_target)
        # missions
        if mode == "Rank":
            if lv <= 2:
                rank_target = 3
            elif lv % 10 == 0:
                rank_target = 1
            else:
                rank_target = 3 if hard < 0.18 else 2 if hard < 0.37 else 1
            rank_mission = 10 if rank_target == 3 else 11 if rank_target == 1 else 2
            m = [(rank_mission, rank_target), (4, coin_target)]
            third = [(6, 2 + int(hard * 4)), (9, 2 + int(hard * 5)), (7, 4 - int(hard * 2)), (5, 6 - int(hard * 3))]
            m.append(third[lv % len(third)] if lv > 2 else (6, 1))
        elif mode == "DualMeet":
            m = [(3, 1), (4, coin_target), [(9, 2 + int(hard * 5)), (7, 4 - int(hard * 2))][lv % 2]]
        elif mode == "LimitTime":
            m = [(1, use_time), (4, coin_target), [(9, 2 + int(hard * 4)), (5, 6 - int(hard * 3))][lv % 2]]
            if lv >= 25 and lv % 3 == 0:
                m[2] = (8, 1)
        else:  # Weedout
            m = [(4, coin_target), (7, 4 - int(hard * 2)), [(6, 3 + int(hard * 4)), (9, 3 + int(hard * 5))][lv % 2]]
        # drops: three collectibles that the race can drop
        fruits = [10, 11, 12, 13] if lv < 20 else [10, 11, 12, 13, 14] if lv < 40 else [11, 12, 13, 14, 15]
        drops = rng.sample(fruits, 3)
        drop_counts = [rng.randint(2, 3 + int(hard * 3)) for _ in drops]
        # star gifts: coins for one star, items for two, jewels for three
        c1 = 100 + 20 * lv
        a1 = f"1={c1}"
        a2 = f"1={2 * c1}|{[5, 6, 7][lv % 3]}=1"
        a3 = f"2={2 + lv // 10}|{[7, 5, 6][lv % 3]}=1"
        yize = 1 if (lv >= 3 and lv % 3 == 0) else 0
        free_yize = 1 if lv in (3, 12, 24, 36, 48) else 0
        icon = "level_boss" if lv % 10 == 0 else ICON[t.theme]
        level_rows.append([lv, "|".join(str(x[0]) for x in m), "|".join(str(x[1]) for x in m),
                           "|".join(map(str, drops)), "|".join(map(str, drop_counts)), ahead, last_dis, icon,
                           a1, a2, a3, yize, free_yize])
        note = f"{mode} on {t.name}"
        game_rows.append([lv, note, "|".join(map(str, content)), use_time, laps, "|".join(map(str, opp)), mode,
                          t.theme, t.name, track])
        report.append(f"{lv:2} {mode:9} {t.name:13} laps {laps} time {use_time:3} opp {'|'.join(map(str, opp)):19} "
                      f"ahead {ahead:3} last {last_dis:3} coins {coin_target:3}/{coins_on_offer:4.0f} "
                      f"groups {len(content)}")
    return level_rows, game_rows, report


LEVEL_HEADER = ["Id", "MissionIdList", "MissionNumList", "DropItemRewardIdList", "DropItemRewardIdListCount",
                "AheadDis", "LastDis", "LevelIcon", "LevelAward1Star", "LevelAward2Star", "LevelAward3Star",
                "YizeGiftState", "FreeYizeGiftState"]
GAME_LEVEL_HEADER = ["Id", "Note", "Content", "UseTime", "CircleCount", "OpponentList", "GameLevelModel",
                     "SceneType", "RoadModelName", "RoadPointID"]

PROPS = [
    # id, name, skill time, vertigo time, add coin, icon, player rate, opponent rate
    (1, "SmallCoin", 0, 0, 1, "coin_icon", 0, 0),
    (2, "BigCoin", 0, 0, 5, "bigcoin_icon", 0, 0),
    (3, "NormalCar", 0, 0, 3, "car_icon", 0, 0),
    (4, "NormalNPCCar", 0, 0, 5, "van_icon", 0, 0),
    (11, "SpeedUp", 3.0, 1.5, 0, "speedup_icon", 0, 0),
    (12, "FlyBmob", 3.0, 2.0, 0, "flybomb_icon", 0, 0),
    (13, "Shield", 6.0, 0, 0, "shield_icon", 0, 0),
    (14, "ShapeShift", 6.0, 0, 0, "shapeshift_icon", 0.05, 0.03),
    (15, "Missile", 0, 2.0, 0, "missile_icon", 0.12, 0.12),
    (16, "BananaPeel", 0, 1.0, 0, "banana_icon", 0.10, 0.12),
    (17, "Mushroom", 4.0, 1.5, 0, "mushroom_icon", 0.10, 0.08),
    (18, "FireBall", 5.0, 1.5, 0, "fireball_icon", 0.08, 0.08),
    (19, "Mine", 0, 2.0, 0, "mine_icon", 0.10, 0.10),
    (20, "Gloves", 4.0, 1.2, 0, "gloves_icon", 0.08, 0.09),
    (21, "CuttleFish", 4.0, 0, 0, "cuttlefish_icon", 0.07, 0.08),
    (22, "GreenTurtleShell", 0, 1.5, 0, "greenshell_icon", 0.10, 0.12),
    (23, "RedTurtleShell", 0, 1.5, 0, "redshell_icon", 0.08, 0.08),
    (24, "Lighting", 0, 2.0, 0, "lightning_icon", 0.04, 0.02),
    (25, "SpeedAdd", 2.5, 0, 0, "speedadd_icon", 0.08, 0.08),
]

ENDLESS = [1, 2, 3, 4, 5]  # road rows of the five endless tracks


# ---------------------------------------------------------------------------------------------
# Achievements and daily missions: the long goals of the player's progress.

# One goal per achievement check type (1..12, in that order): title, icon, description ("N" is
# the target), whether reports add up, the three targets, and the coins and jewels of each level.
ACHIEVEMENTS = [
    ("Coin Collector", "achieve_coin", "Collect N coins", True, (5000, 30000, 150000)),
    ("Jewel Hoarder", "achieve_jewel", "Collect N jewels", True, (50, 300, 1000)),
    ("Item Master", "achieve_missile", "Use N items in races you win", True, (30, 200, 800)),
    ("Full Garage", "achieve_car", "Own N drivers", False, (2, 3, 5)),
    ("Tuned Up", "achieve_crown", "Upgrade a driver to level N", False, (2, 3, 5)),
    ("Star Gazer", "achieve_star", "Earn N stars in all", False, (30, 90, 165)),
    ("Explorer", "achieve_map", "Open level N", False, (10, 30, 55)),
    ("Winner", "achieve_trophy", "Win N races", True, (10, 50, 200)),
    ("Last One Standing", "achieve_flag", "Win N elimination races", True, (3, 8, 20)),
    ("Podium Regular", "achieve_medal", "Win N place races", True, (10, 40, 120)),
    ("Beat the Clock", "achieve_clock", "Win N time trials", True, (3, 8, 20)),
    ("Duel Champion", "achieve_gloves", "Win N duels", True, (3, 10, 30)),
]
ACHIEVEMENT_REWARDS = ((500, 5), (1500, 15), (5000, 40))  # coins, jewels by level

# Rows in table order: name, text, kind, target, reward ("1*n" coins, "2*n" jewels), icon. Rows
# 1, 3 and 5 start each day; the row after a claimed one takes its place when it counts the same.
DAILY_MISSIONS = [
    ("UseItems1", "Use 5 items in races", "UseProp", 5, "1*300", "task_missile"),
    ("UseItems2", "Use 15 items in races", "UseProp", 15, "2*3", "task_missile"),
    ("Endless1", "Finish an endless run", "ClassModel", 1, "1*300", "task_flag"),
    ("Endless2", "Finish 3 endless runs", "ClassModel", 3, "2*3", "task_flag"),
    ("Wins1", "Win 2 levels", "LevelModel", 2, "1*400", "task_trophy"),
    ("Wins2", "Win 5 levels", "LevelModel", 5, "2*5", "task_trophy"),
    ("Wins3", "Win 10 levels", "LevelModel", 10, "2*10", "task_trophy"),
]


def write_progress_tables(out):
    rows = []
    for k, (title, icon, desc, cumulative, targets) in enumerate(ACHIEVEMENTS):
        for level, target in enumerate(targets, start=1):
            coins, jewels = ACHIEVEMENT_REWARDS[level - 1]
            rows.append([3 * k + level, k + 1, level, target, "true" if cumulative else "false",
                         f"{title} {'I' * level}", icon, desc.replace("N", str(target)), "1|2",
                         f"{coins}|{jewels}"])
    write_table(out, "AchievementData",
                ["Id", "CheckType", "Level", "TargetNum", "IsCumulative", "TitleName", "IconName", "Desc",
                 "RewardId", "RewardCount"], rows)
    write_table(out, "DailyMissionData",
                ["Id", "missionName", "missionDes", "missionType", "missonTarget", "missionReward",
                 "missionIcon"],
                [[i, *m] for i, m in enumerate(DAILY_MISSIONS, start=1)])


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(root, "assets", "Data"))
    ap.add_argument("--report", action="store_true")
    args = ap.parse_args()
    out = args.out
    os.makedirs(out, exist_ok=True)
    laps = lap_lengths()
    groups = build_groups()

    write_table(out, "ModelData", MODEL_HEADER, model_rows())
    write_table(out, "ItemGroupData", ["Id", "Note", "Content"],
                [[g.id, g.note, g.content()] for g in sorted(groups.values(), key=lambda g: g.id)])
    level_rows, game_rows, report = build_levels(groups, laps)
    write_table(out, "LevelData", LEVEL_HEADER, level_rows)
    write_table(out, "GameLevelData", GAME_LEVEL_HEADER, game_rows)
    if args.report:
        print("\n".join(report), file=sys.stderr)
    # One text in both columns: the briefing reads "Desc", the race and its result "GameDes".
    write_table(out, "MissionData", ["Id", "MissionType", "Desc", "GameDes", "Icon"],
                [[i, kind, text, text, icon] for i, kind, text, icon in MISSIONS])
    write_table(out, "RewardData", ["Id", "Name", "ItemType", "IconName"],
                [[i, name, kind, kind.lower() + "_icon"] for i, kind, name in REWARDS])
    write_table(out, "PropConfigData",
                ["Id", "Name", "SkillTime", "VertigoTime", "AddCoin", "IconName", "PropRate", "NPCPropRate"],
                [[p[0], p[1], num(float(p[2])), num(float(p[3])), p[4], p[5], num(float(p[6])), num(float(p[7]))]
                 for p in PROPS])
    endless_groups = [1] + [4, 10, 15, 19, 5, 12, 20, 8, 16, 25, 31, 34, 7, 18, 21, 26, 40, 13, 36, 22, 27, 42,
                            30, 9, 37, 23, 28, 17, 43, 39, 24, 29, 44, 35, 38, 45, 41, 33]
    write_table(out, "WuJingConfigData", ["Id", "IDList", "RewardDis", "RewardJewelCount"],
                [[1, "|".join(map(str, endless_groups)), "1000|3000|6000|10000|15000|20000|30000",
                  "1|2|3|5|8|12|20"]])
    rows = []
    for i, road in enumerate(ENDLESS, start=1):
        t = TRACKS[road]
        lap = laps[road]
        speed = min(player_stats(k["kind"], 1)[0] for k in KINDS)
        init_time = int(math.ceil(lap / (speed * 0.78) + 4))
        # The floor is the slowest character's clean lap at top speed: a run ends once the
        # allowance has shrunk below what the player can still drive.
        min_time = int(math.ceil(lap / speed))
        reduce_time = max(1, round((init_time - min_time) / 8))
        rows.append([i, t.theme, t.name, road, init_time, reduce_time, min_time])
    write_table(out, "WuJingScenepathData",
                ["Id", "SceneName", "PathModelName", "PathId", "InitTime", "ReduceTime", "MinTime"], rows)
    write_table(out, "BuySkillData", ["Id", "Name", "BuyType", "Cost"],
                [[5, "Fly bomb", "Jewel", 5], [6, "Shield", "Jewel", 4], [7, "Speed-up", "Jewel", 4]])
    write_table(out, "StrengthData", ["Id", "TypeName", "ItemType", "CostCount", "Count"],
                [[1, "A sip of energy", "Coin", 3000, 5], [2, "Energy pack", "Jewel", 10, 15],
                 [3, "Big energy pack", "Jewel", 25, 40], [4, "Energy crate", "Jewel", 50, 90]])
    # small tables of the activities
    write_table(out, "ActivityData", ["Id", "Title", "Desc", "IconName", "SceneModuleType"],
                [[1, "Daily sign-in", "Come back every day for a bigger gift", "activity_signin", "SignIn"],
                 [2, "Lucky wheel", "Spin the wheel for prizes", "activity_wheel", "Turnplate"],
                 [3, "Fruit exchange", "Trade the fruit you collect for goods", "activity_exchange",
                  "ConvertCenter"]])
    write_table(out, "ClearanceRedPaperData", ["Id", "TargetLevel", "AwardType", "AwardCount"],
                [[i, lv, "Jewel", c] for i, (lv, c) in enumerate([(5, 10), (10, 20), (20, 30), (30, 40), (40, 50),
                                                                  (55, 100)], start=1)])
    write_table(out, "CommonGiftAwardData", ["Id", "RewardId", "RewardCount"],
                [[1, 1, 2000], [2, 2, 20], [3, 5, 2], [4, 6, 2], [5, 7, 2]])
    write_table(out, "ConvertCenterData",
                ["Id", "MaterialName", "MaterialIcon", "MaterialCount", "ItemType", "TargetName", "TargetIcon",
                 "TargetItemType", "Description"],
                [[1, "Apple", "apple_icon", 10, "Apple", "Coins", "coin_icon", "Coin", "10 apples for 1000 coins"],
                 [2, "Pear", "pear_icon", 10, "Pear", "Fly bomb", "flybomb_icon", "FlyBomb", "10 pears for a fly bomb"],
                 [3, "Banana", "banana_icon", 10, "Banana", "Shield", "protectshield_icon", "ProtectShield",
                  "10 bananas for a shield"],
                 [4, "Grape", "grape_icon", 10, "Grape", "Speed-up", "speedup_icon", "SpeedUp",
                  "10 grapes for a speed-up"],
                 [5, "Ginseng", "ginseng_icon", 5, "Ginseng", "Jewels", "jewel_icon", "Jewel", "5 ginseng for 10 jewels"],
                 [6, "Lingzhi", "ganoderma_icon", 5, "Ganoderma", "Energy", "strength_icon", "Strength",
                  "5 lingzhi for 10 energy"]])
    write_table(out, "ExchangeCodeData", ["Id", "CodeType", "Desc", "StartTime", "EndTime", "RewardContent"],
                [[1, "Launch", "Launch week gift", "2026-01-01", "2027-12-31", "1*5000|2*20"]])
    write_table(out, "GamePlayingActivityData", ["Id", "Score", "AwardType", "AwardCount"],
                [[i, s, t, c] for i, (s, t, c) in enumerate([(5000, "Coin", 1000), (20000, "Jewel", 10),
                                                             (50000, "FlyBomb", 3), (100000, "Jewel", 50)], start=1)])
    write_table(out, "LuckyNumbersData", ["Id", "LuckyNumbersType", "Desc", "AwardType", "AwardCount"],
                [[1, "Eight", "A run that ends on an 8", "Coin", 888], [2, "DoubleEight", "A run that ends on 88",
                                                                          "Jewel", 8],
                 [3, "TripleEight", "A run that ends on 888", "Jewel", 88]])
    write_table(out, "TurnplateData", ["Id", "AwardName", "ItemType", "AwardCount", "Probability", "SpriteName"],
                [[1, "500 coins", "Coin", 500, 0.3, "wheel_coin"], [2, "2000 coins", "Coin", 2000, 0.1, "wheel_coin"],
                 [3, "5 jewels", "Jewel", 5, 0.15, "wheel_jewel"], [4, "Fly bomb", "FlyBomb", 1, 0.15, "wheel_flybomb"],
                 [5, "Shield", "ProtectShield", 1, 0.15, "wheel_shield"], [6, "Speed-up", "SpeedUp", 1, 0.1,
                                                                          "wheel_speedup"],
                 [7, "50 jewels", "Jewel", 50, 0.05, "wheel_jewel"]])
    write_progress_tables(out)


if __name__ == "__main__":
    main()
