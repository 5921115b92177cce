#!/usr/bin/env python3
"""Kart Rush track generator: writes assets/Data/RoadData.csv.

Each track is drawn as a turtle path of straights and circular arcs with a smooth height profile.
Two straights of every track are marked adjustable; their lengths are solved so that the path
closes exactly, and the arcs of a track turn 360 degrees in all, so the lap joins without a kink.
The path is then cut into control points about 10 units apart, the way the road tool resamples a
hand-placed path, smoothed the way the game smooths it, and checked: lap length, clearance between
stretches of road that are not neighbours along the track (the road is 40 wide plus kerbs), the
tightest bend and the steepest slope.

Usage: tools/trackgen.py [--out assets/Data/RoadData.csv] [--report]
"""
import argparse
import math
import os
import sys

# Frame of the game: x right, y up, z forward. Heading 0 drives along +z; a left turn turns
# towards -x. Arc angles are in degrees, positive to the left.

SPACING = 10.0          # control point spacing along the line
MIN_LAP, MAX_LAP = 1500.0, 4000.0
CLEARANCE = 70.0        # centre lines of stretches that are not neighbours stay this far apart
NEIGHBOUR_SPAN = 220.0  # ... unless they are this close along the track
MIN_RADIUS = 40.0
MAX_SLOPE = 0.10


class Track:
    def __init__(self, tid, name, theme, segments, hills=(), start_heading=0.0):
        self.id = tid
        self.name = name          # road model "Road/<name>"
        self.theme = theme        # scenery "Environment/<theme>"
        self.segments = segments  # ("S", len) | ("S?", min_len) | ("A", radius, degrees)
        self.hills = hills        # (centre fraction of the lap, half width in units, height)
        self.start_heading = start_heading


def S(length):
    return ("S", float(length))


def F(min_length=30.0):
    """A straight whose length closes the loop."""
    return ("S?", float(min_length))


def A(radius, degrees):
    return ("A", float(radius), float(degrees))


TRACKS = [
    # Seaside: a harbour oval with one flick along the quay. Easy, for the first levels.
    Track(1, "HarbourLoop", "Seaside",
          [F(), A(95, 90), F(), A(95, 90), S(300), A(110, 40), A(110, -40), S(40), A(95, 90), S(120), A(95, 90)]),
    # Forest: rolling sweepers and an S through the trees, a gentle rise and fall.
    Track(2, "PineValley", "Forest",
          [F(), A(120, 60), A(90, -50), A(110, 80), F(), A(80, 95), S(320), A(100, -45), A(100, 45), A(90, 75),
           S(160), A(120, 100)],
          hills=((0.30, 180, 10.0), (0.72, 200, 7.0))),
    # City: long avenues and square corners round the blocks, a chicane on the back street.
    Track(3, "DowntownGrid", "City",
          [F(), A(50, 90), F(), A(50, 90), S(120), A(50, -90), S(100), A(50, 90), S(200), A(60, 40), A(60, -40),
           S(80), A(50, 90), S(260), A(50, 90)]),
    # Desert: long straights between fast sweepers over the dunes.
    Track(4, "DuneRun", "Desert",
          [F(), A(180, 70), S(300), A(150, 70), A(200, -40), F(), A(140, 100), S(250), A(170, 80), S(460),
           A(160, 80)],
          hills=((0.15, 260, 14.0), (0.45, 200, 9.0), (0.78, 300, 16.0))),
    # Snow: a mountain pass, up a zigzag of two hairpins and down the other side.
    Track(5, "FrostPass", "Snow",
          [F(), A(60, 90), S(160), A(42, 180), S(100), A(42, -180), S(120), A(70, 90), S(100), A(90, 100), F(),
           A(80, 80)],
          hills=((0.35, 420, 22.0),)),
    # Seaside: a coast road of S-bends along the bays, a cliff climb at the far end.
    Track(6, "CoralCoast", "Seaside",
          [F(), A(120, 45), A(110, -45), A(120, 45), A(110, -45), S(120), A(80, 120), S(100), A(90, 60), S(280),
           A(130, 40), A(130, -40), A(100, 90), F(), A(110, 90)],
          hills=((0.55, 260, 16.0),)),
    # Forest: a ridge road with a hairpin climb, a long straight through the timber and a
    # fast downhill sweeper.
    Track(7, "TimberRidge", "Forest",
          [F(), A(70, 90), S(200), A(45, -180), S(150), A(45, 180), S(260), A(90, 90), S(200), A(150, 60),
           A(120, -60), A(100, 90), F(), A(80, 90)],
          hills=((0.28, 400, 22.0), (0.75, 200, -8.0))),
    # City: a boulevard with a chicane, a harbour-front straight and a tight downtown block.
    Track(8, "NeonBoulevard", "City",
          [F(), A(60, 90), S(200), A(55, 45), A(55, -90), A(55, 45), S(240), A(60, 90), S(300), A(50, 90), S(90),
           A(50, -90), S(110), A(50, 90), F(), A(60, 90)],
          hills=((0.62, 200, 8.0),)),
    # Desert: a canyon with a hairpin, sweepers along the walls and a long drop to the flats.
    Track(9, "CanyonRush", "Desert",
          [F(), A(160, 60), A(140, -60), S(260), A(48, 180), S(300), A(150, -50), A(130, 50), S(100), A(90, 90),
           F(), A(100, -30), A(100, 30), A(110, 90)],
          hills=((0.22, 360, 20.0), (0.60, 420, 26.0))),
    # Snow: the long glacier circuit: everything at once.
    Track(10, "GlacierRing", "Snow",
          [F(), A(100, 70), A(90, -70), S(200), A(44, 180), S(200), A(44, -180), S(60), A(120, 90), S(100),
           A(150, 40), A(150, -40), S(500), A(80, 120), S(120), A(110, -60), A(90, 120), F(), A(70, 90)],
          hills=((0.20, 300, 18.0), (0.52, 260, -10.0), (0.80, 360, 22.0))),
]


def heading_vec(theta):
    # theta in radians; 0 is +z, positive turns left (towards -x when driving +z)
    return (-math.sin(theta), math.cos(theta))


def walk(track, adjustable, step=0.5):
    """Dense (x, z) samples of the turtle path with the adjustable straights at the given lengths."""
    x, z, th = 0.0, 0.0, math.radians(track.start_heading)
    pts = [(x, z)]
    k = 0
    for seg in track.segments:
        if seg[0] in ("S", "S?"):
            length = seg[1] if seg[0] == "S" else adjustable[k]
            if seg[0] == "S?":
                k += 1
            n = max(1, int(math.ceil(length / step)))
            dx, dz = heading_vec(th)
            for i in range(1, n + 1):
                pts.append((x + dx * length * i / n, z + dz * length * i / n))
            x, z = x + dx * length, z + dz * length
        else:
            _, r, deg = seg
            ang = math.radians(deg)
            n = max(1, int(math.ceil(abs(ang) * r / step)))
            for i in range(1, n + 1):
                a = ang * i / n
                # integrate the arc exactly: centre to the left (deg > 0) or right
                sgn = 1.0 if deg > 0 else -1.0
                lx, lz = heading_vec(th + sgn * math.pi / 2)  # unit vector towards the centre
                cx, cz = x + lx * r, z + lz * r
                t = th + a
                # position on the circle: centre minus the centre-pointing vector at heading t
                px, pz = heading_vec(t + sgn * math.pi / 2)
                pts.append((cx - px * r, cz - pz * r))
            # end of arc
            sgn = 1.0 if deg > 0 else -1.0
            lx, lz = heading_vec(th + sgn * math.pi / 2)
            cx, cz = x + lx * r, z + lz * r
            th += ang
            px, pz = heading_vec(th + sgn * math.pi / 2)
            x, z = cx - px * r, cz - pz * r
    return pts, th


def solve_closure(track):
    adj = [s for s in track.segments if s[0] == "S?"]
    if len(adj) != 2:
        raise SystemExit(f"{track.name}: needs exactly two adjustable straights")
    turn = sum(s[2] for s in track.segments if s[0] == "A")
    if abs(abs(turn) - 360.0) > 1e-6:
        raise SystemExit(f"{track.name}: the arcs turn {turn} degrees, not 360")
    # The end point is linear in the two lengths: end = e0 + a*d1 + b*d2.
    e0 = walk(track, [0.0, 0.0])[0][-1]
    e1 = walk(track, [1.0, 0.0])[0][-1]
    e2 = walk(track, [0.0, 1.0])[0][-1]
    d1 = (e1[0] - e0[0], e1[1] - e0[1])
    d2 = (e2[0] - e0[0], e2[1] - e0[1])
    det = d1[0] * d2[1] - d1[1] * d2[0]
    if abs(det) < 1e-6:
        raise SystemExit(f"{track.name}: the adjustable straights are parallel")
    rx, rz = -e0[0], -e0[1]
    a = (rx * d2[1] - rz * d2[0]) / det
    b = (d1[0] * rz - d1[1] * rx) / det
    return [a, b], [s[1] for s in adj]


def height(track, s, lap):
    y = 0.0
    for c, w, h in track.hills:
        d = s - c * lap
        d = (d + lap / 2) % lap - lap / 2  # cyclic
        if abs(d) < w:
            y += h * 0.5 * (1.0 + math.cos(math.pi * d / w))
    return y


def resample(points, spacing):
    """Points every `spacing` along the closed polyline (the last point, equal to the first, dropped)."""
    cum = [0.0]
    for i in range(1, len(points)):
        cum.append(cum[-1] + math.dist(points[i - 1], points[i]))
    total = cum[-1]
    n = max(2, int(round(total / spacing)))
    step = total / n
    out = []
    j = 0
    for k in range(n):
        target = k * step
        while cum[j + 1] < target:
            j += 1
        t = (target - cum[j]) / (cum[j + 1] - cum[j]) if cum[j + 1] > cum[j] else 0.0
        a, b = points[j], points[j + 1]
        out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, target))
    return out, total


def smooth(points):
    """The game's smoothing: uniform Catmull-Rom, 100 samples per control point, closed."""
    n = len(points)
    c = [None] * (n + 2)
    for i, p in enumerate(points):
        c[i + 1] = p
    if points[0] == points[-1]:
        c[0] = c[n - 1]
        c[n + 1] = c[2]
    else:
        c[0] = tuple(2 * a - b for a, b in zip(c[1], c[2]))
        c[n + 1] = tuple(2 * a - b for a, b in zip(c[n], c[n - 1]))
    samples = n * 100
    sections = n - 1
    out = []
    for k in range(samples + 1):
        t = k / samples
        i = min(int(math.floor(sections * t)), sections - 1)
        u = sections * t - i
        a, b, cc, d = c[i], c[i + 1], c[i + 2], c[i + 3]
        out.append(tuple(0.5 * ((-a[m] + 3 * b[m] - 3 * cc[m] + d[m]) * u ** 3 +
                                (2 * a[m] - 5 * b[m] + 4 * cc[m] - d[m]) * u ** 2 +
                                (-a[m] + cc[m]) * u + 2 * b[m]) for m in range(3)))
    return out


def build(track):
    lengths, mins = solve_closure(track)
    faults = []
    for name, got, need in zip(("first", "second"), lengths, mins):
        if got < need:
            faults.append(f"the {name} closing straight would be {got:.1f} (< {need})")
            lengths = [max(v, m) for v, m in zip(lengths, mins)]
    dense, end_heading = walk(track, lengths)
    pts2, lap = resample(dense, SPACING)
    control = [(x, height(track, s, lap), z) for x, z, s in pts2]
    return control, lengths, faults


def check(track, control):
    faults = []
    closed = control + [control[0]]
    sm = smooth(closed)
    cum = [0.0]
    for i in range(1, len(sm)):
        cum.append(cum[-1] + math.dist(sm[i - 1], sm[i]))
    lap = cum[-1]
    if not MIN_LAP <= lap <= MAX_LAP:
        faults.append(f"lap {lap:.0f} outside {MIN_LAP:.0f}..{MAX_LAP:.0f}")
    # clearance on a coarse sampling of the smoothed line (every ~5 units)
    stride = max(1, len(sm) // int(lap / 5))
    pts = [(sm[i][0], sm[i][2], cum[i]) for i in range(0, len(sm) - 1, stride)]
    worst = (1e9, 0, 0)
    cell = {}
    size = CLEARANCE
    for idx, (x, z, s) in enumerate(pts):
        cell.setdefault((int(math.floor(x / size)), int(math.floor(z / size))), []).append(idx)
    for idx, (x, z, s) in enumerate(pts):
        cx, cz = int(math.floor(x / size)), int(math.floor(z / size))
        for gx in (cx - 1, cx, cx + 1):
            for gz in (cz - 1, cz, cz + 1):
                for j in cell.get((gx, gz), ()):
                    if j <= idx:
                        continue
                    sep = abs(pts[j][2] - s)
                    sep = min(sep, lap - sep)
                    if sep < NEIGHBOUR_SPAN:
                        continue
                    d = math.hypot(pts[j][0] - x, pts[j][1] - z)
                    if d < worst[0]:
                        worst = (d, s, pts[j][2])
    if worst[0] < CLEARANCE:
        faults.append(f"stretches at {worst[1]:.0f} and {worst[2]:.0f} come within {worst[0]:.1f}")
    radius = min((s[1] for s in track.segments if s[0] == "A"), default=1e9)
    if radius < MIN_RADIUS:
        faults.append(f"bend of radius {radius} (< {MIN_RADIUS})")
    slope = 0.0
    for i in range(1, len(control) + 1):
        a, b = control[i - 1], control[i % len(control)]
        run = math.hypot(b[0] - a[0], b[2] - a[2])
        slope = max(slope, abs(b[1] - a[1]) / run)
    if slope > MAX_SLOPE:
        faults.append(f"slope {slope:.3f} (> {MAX_SLOPE})")
    gaps = [math.dist(closed[i - 1], closed[i]) for i in range(1, len(closed))]
    return {"lap": lap, "clearance": worst[0], "slope": slope, "points": len(control),
            "gap": (min(gaps), max(gaps)), "climb": max(p[1] for p in control) - min(p[1] for p in control)}, faults


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def main():
    ap = argparse.ArgumentParser()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap.add_argument("--out", default=os.path.join(root, "assets", "Data", "RoadData.csv"))
    ap.add_argument("--report", action="store_true")
    args = ap.parse_args()
    rows = ["Id,Name,Content"]
    failed = False
    for t in TRACKS:
        control, lengths, faults = build(t)
        info, more = check(t, control)
        faults += more
        if args.report or faults:
            print(f"{t.id:2} {t.name:14} lap {info['lap']:7.1f}  points {info['points']:3}  "
                  f"clear {('%6.1f' % info['clearance']) if info['clearance'] < 1e8 else '  none'}  slope {info['slope']:.3f}  climb {info['climb']:5.1f}  "
                  f"gap {info['gap'][0]:.2f}..{info['gap'][1]:.2f}  closing {lengths[0]:.0f},{lengths[1]:.0f}",
                  file=sys.stderr)
        for f in faults:
            print(f"   {t.name}: {f}", file=sys.stderr)
            failed = True
        content = "^".join(f"{fmt(x)}*{fmt(y)}*{fmt(z)}" for x, y, z in control)
        rows.append(f"{t.id},{t.name},{content}")
    if failed:
        raise SystemExit(1)
    with open(args.out, "w", newline="") as f:
        f.write("\r\n".join(rows) + "\r\n")


if __name__ == "__main__":
    main()
