#!/usr/bin/env python3
"""Measures the difficulty curve of the level map: the races won per level by the simulator's
autopilot, for a weak and a strong player, with the character at its level for that stage of the
map and one level below it (a player who has not upgraded), beside the curve the levels are made
for (datagen.target_wins).

Usage: tools/difficulty_curve.py [--sim build/apps/kartrush-sim] [--seeds 20] [--levels 1-55]
                                 [--kind 1] [--skills 0.2,0.85] [--jobs 4] [--json FILE]
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import datagen  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def parse_levels(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out.extend(range(int(a), int(b) + 1))
        else:
            out.append(int(part))
    return out


def run(sim, level, model, skill, seeds):
    """Races `seeds` seeds of one level; the number won, the mean rank and the race kind."""
    cmd = [sim, "--level", str(level), "--model", str(model), "--skill", str(skill), "--seed", "1", "--races",
           str(seeds), "--json"]
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    races = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
    if len(races) != seeds:
        raise SystemExit(f"level {level}: {len(races)} of {seeds} races reported")
    wins = sum(1 for r in races if r["won"])
    return wins, sum(r["rank"] for r in races) / len(races), races[0]["mode"]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sim", default=os.path.join(ROOT, "build", "apps", "kartrush-sim"))
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--levels", default=f"1-{datagen.NUM_LEVELS}")
    ap.add_argument("--kind", type=int, default=1, help="the player's character kind (1..5)")
    ap.add_argument("--skills", default=f"{datagen.WEAK_SKILL},{datagen.STRONG_SKILL}")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--json", help="also write the figures to this file")
    ap.add_argument("--stage-only", action="store_true", help="leave out the character level below the stage's")
    ap.add_argument("--suggest", action="store_true",
                    help="print datagen.PACE_TUNING moved towards the target by what was measured")
    args = ap.parse_args()

    levels = parse_levels(args.levels)
    skills = [float(s) for s in args.skills.split(",")]
    # (skill, character level offset): the stage's level, and one below it
    configs = [(s, d) for s in skills for d in ((0,) if args.stage_only else (0, -1))]
    jobs = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for lv in levels:
            for skill, d in configs:
                char = max(1, datagen.player_level(lv) + d)
                model = args.kind * 100 + char
                jobs[(lv, skill, d)] = pool.submit(run, args.sim, lv, model, skill, args.seeds)
    results = {k: f.result() for k, f in jobs.items()}

    head = f"{'level':>5} {'mode':<10} {'char':>4}"
    for skill in skills:
        head += f" | skill {skill:<4} target  at lv  lv-1"
    print(f"wins of {args.seeds} races per level, character kind {args.kind}")
    print(head)
    totals = {c: 0 for c in configs}
    figures = []
    for lv in levels:
        mode = results[(lv, skills[0], 0)][2]
        line = f"{lv:>5} {mode:<10} {datagen.player_level(lv):>4}"
        row = {"level": lv, "mode": mode, "characterLevel": datagen.player_level(lv)}
        for skill in skills:
            target = datagen.target_wins(lv, skill)
            here = results[(lv, skill, 0)][0]
            below = results[(lv, skill, -1)][0] if (lv, skill, -1) in results else 0
            totals[(skill, 0)] += here
            if (skill, -1) in totals:
                totals[(skill, -1)] += below
            line += f" |            {round(target * args.seeds):>6} {here:>5} {below:>5}"
            row[f"skill{skill}"] = {"target": round(target * args.seeds), "atLevel": here, "levelBelow": below}
        print(line)
        figures.append(row)
    n = len(levels) * args.seeds
    line = f"{'all':>5} {'':<10} {'':>4}"
    for skill in skills:
        target = sum(round(datagen.target_wins(lv, skill) * args.seeds) for lv in levels)
        line += f" |            {target:>6} {totals[(skill, 0)]:>5} {totals.get((skill, -1), 0):>5}"
    print(line + f"   (of {n})")
    if args.suggest:
        # A field a pace of 0.05 closer costs about half the races, at either skill; a clock that
        # asks for a pace 0.02 higher does the same.
        tuning = dict(datagen.PACE_TUNING)
        for lv in levels:
            won = sum(results[(lv, skill, 0)][0] for skill in skills) / (len(skills) * args.seeds)
            want = sum(datagen.target_wins(lv, skill) for skill in skills) / len(skills)
            gain = 0.04 if results[(lv, skills[0], 0)][2] == "LimitTime" else 0.1
            # Bounded: a level that wants more is a level to redesign, not to push further.
            value = tuning.get(lv, 0.0) + gain * (won - want)
            tuning[lv] = round(min(0.08, max(-0.08, value)), 3)
        print("PACE_TUNING = {" + ", ".join(f"{lv}: {v}" for lv, v in sorted(tuning.items()) if v) + "}")
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"seeds": args.seeds, "kind": args.kind, "levels": figures}, f, indent=1)


if __name__ == "__main__":
    main()
