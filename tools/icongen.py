#!/usr/bin/env python3
"""Draws the game's icon: a kart seen from behind, as the chase camera shows it, on the road under
the loading page's evening sky. One list of shapes gives both the scalable SVG and the PNG sizes
of the desktop's icon theme, rasterised here with signed distances (one edge pixel of
anti-aliasing), so the pictures need nothing but Python 3.

    tools/icongen.py [OUT_DIR]      (default: packaging/icons)

writes kartrush.svg and kartrush-<N>.png for N in SIZES. Commit what it writes.
"""
import math
import os
import struct
import sys
import zlib

SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
UNIT = 512.0  # the design space of the shapes, y down as in SVG

# The loading page's sky: deep blue at the top, dusky purple at the bottom.
SKY_TOP = (0x1C, 0x25, 0x60)
SKY_BOTTOM = (0x6A, 0x2F, 0x74)
OUTLINE = (0x14, 0x12, 0x2E)
ROAD = (0x3B, 0x3F, 0x58)
KERB_RED = (0xE8, 0x41, 0x2F)
WHITE = (0xF4, 0xF4, 0xFA)
ORANGE = (0xFF, 0x9A, 0x1F)
GOLD = (0xFF, 0xC9, 0x3C)
TYRE = (0x17, 0x18, 0x2C)
RED = (0xE8, 0x41, 0x2F)


def rrect(x0, y0, x1, y1, r, colour, alpha=1.0):
    return ("rrect", (x0, y0, x1, y1, r), colour, alpha)


def circle(cx, cy, r, colour, alpha=1.0):
    return ("circle", (cx, cy, r), colour, alpha)


def poly(points, colour, alpha=1.0):
    return ("poly", tuple(points), colour, alpha)


def outlined(shape_fn, pad, *args):
    """The shape drawn over a dark copy of itself grown by `pad`: the title's outlined look."""
    kind = shape_fn.__name__
    if kind == "rrect":
        x0, y0, x1, y1, r, colour = args
        return [rrect(x0 - pad, y0 - pad, x1 + pad, y1 + pad, r + pad, OUTLINE), rrect(x0, y0, x1, y1, r, colour)]
    cx, cy, r, colour = args
    return [circle(cx, cy, r + pad, OUTLINE), circle(cx, cy, r, colour)]


def shapes():
    out = []
    # Speed streaks across the sky, as on the loading page.
    for y, x0, x1 in ((92, 40, 300), (150, 260, 480), (212, 30, 200)):
        out.append(poly([(x0, y + 6), (x1, y - 10), (x1, y - 4), (x0, y + 12)], WHITE, 0.22))
    # The road running to the horizon, with its kerbs and a dashed middle line.
    horizon = 250
    out.append(poly([(214, horizon), (298, horizon), (512, 512), (0, 512)], ROAD))
    out.append(poly([(206, horizon), (214, horizon), (0, 512), (0, 470)], KERB_RED))
    out.append(poly([(298, horizon), (306, horizon), (512, 470), (512, 512)], KERB_RED))
    for y0, y1 in ((262, 280), (298, 330), (356, 410), (446, 512)):
        half0 = 2 + (y0 - horizon) * 0.035
        half1 = 2 + (y1 - horizon) * 0.035
        out.append(poly([(256 - half0, y0), (256 + half0, y0), (256 + half1, y1), (256 - half1, y1)], WHITE, 0.85))
    # The kart from behind: tyres, body, spoiler, lights and the driver's helmet.
    pad = 10
    out += outlined(rrect, pad, 124, 352, 196, 458, 22, TYRE)
    out += outlined(rrect, pad, 316, 352, 388, 458, 22, TYRE)
    out += outlined(rrect, pad, 170, 330, 342, 436, 34, ORANGE)
    out += outlined(circle, pad, 256, 262, 62, RED)
    out.append(rrect(196, 238, 316, 256, 9, WHITE, 0.9))
    out += outlined(rrect, pad, 134, 300, 378, 334, 14, GOLD)
    out.append(circle(206, 396, 15, RED))
    out.append(circle(306, 396, 15, RED))
    out.append(rrect(238, 380, 274, 412, 8, OUTLINE))
    return out


# ---- the SVG ----

def hex_colour(c):
    return "#%02x%02x%02x" % c


def svg():
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">',
        "  <defs>",
        '    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">',
        '      <stop offset="0" stop-color="%s"/>' % hex_colour(SKY_TOP),
        '      <stop offset="1" stop-color="%s"/>' % hex_colour(SKY_BOTTOM),
        "    </linearGradient>",
        '    <clipPath id="tile"><rect width="512" height="512" rx="96"/></clipPath>',
        "  </defs>",
        '  <g clip-path="url(#tile)">',
        '    <rect width="512" height="512" fill="url(#sky)"/>',
    ]
    for kind, p, colour, alpha in shapes():
        fill = 'fill="%s"' % hex_colour(colour)
        if alpha < 1.0:
            fill += ' fill-opacity="%.2f"' % alpha
        if kind == "rrect":
            x0, y0, x1, y1, r = p
            lines.append('    <rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>' % (x0, y0, x1 - x0, y1 - y0, r, fill))
        elif kind == "circle":
            lines.append('    <circle cx="%g" cy="%g" r="%g" %s/>' % (p[0], p[1], p[2], fill))
        else:
            pts = " ".join("%g,%g" % (x, y) for x, y in p)
            lines.append('    <polygon points="%s" %s/>' % (pts, fill))
    lines += ["  </g>", "</svg>", ""]
    return "\n".join(lines)


# ---- the rasteriser ----

def sd_rrect(px, py, p):
    x0, y0, x1, y1, r = p
    cx, cy = (x0 + x1) * 0.5, (y0 + y1) * 0.5
    hx, hy = (x1 - x0) * 0.5 - r, (y1 - y0) * 0.5 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def sd_circle(px, py, p):
    return math.hypot(px - p[0], py - p[1]) - p[2]


def poly_edges(points):
    # Clockwise or not, the inside is where every edge's signed distance is negative.
    area = sum(points[i][0] * points[(i + 1) % len(points)][1] - points[(i + 1) % len(points)][0] * points[i][1]
               for i in range(len(points)))
    sign = 1.0 if area > 0 else -1.0
    edges = []
    for i in range(len(points)):
        (ax, ay), (bx, by) = points[i], points[(i + 1) % len(points)]
        nx, ny = (by - ay) * sign, (ax - bx) * sign  # outward
        length = math.hypot(nx, ny)
        edges.append((nx / length, ny / length, (nx * ax + ny * ay) / length))
    return edges


def bounds(kind, p):
    if kind == "rrect":
        return p[0], p[1], p[2], p[3]
    if kind == "circle":
        return p[0] - p[2], p[1] - p[2], p[0] + p[2], p[1] + p[2]
    xs, ys = [x for x, _ in p], [y for _, y in p]
    return min(xs), min(ys), max(xs), max(ys)


def raster(size):
    k = UNIT / size  # design units per pixel
    rgb = [[0.0, 0.0, 0.0] for _ in range(size * size)]
    cover = [0.0] * (size * size)
    # The tile and its sky.
    for y in range(size):
        t = (y + 0.5) / size
        sky = [SKY_TOP[i] + (SKY_BOTTOM[i] - SKY_TOP[i]) * t for i in range(3)]
        for x in range(size):
            d = sd_rrect((x + 0.5) * k, (y + 0.5) * k, (0, 0, UNIT, UNIT, 96)) / k
            a = min(1.0, max(0.0, 0.5 - d))
            rgb[y * size + x] = list(sky)
            cover[y * size + x] = a
    for kind, p, colour, alpha in shapes():
        x0, y0, x1, y1 = bounds(kind, p)
        edges = poly_edges(p) if kind == "poly" else None
        for y in range(max(0, int(y0 / k) - 1), min(size, int(y1 / k) + 2)):
            py = (y + 0.5) * k
            for x in range(max(0, int(x0 / k) - 1), min(size, int(x1 / k) + 2)):
                px = (x + 0.5) * k
                if kind == "rrect":
                    d = sd_rrect(px, py, p)
                elif kind == "circle":
                    d = sd_circle(px, py, p)
                else:
                    d = max(nx * px + ny * py - c for nx, ny, c in edges)
                a = min(1.0, max(0.0, 0.5 - d / k)) * alpha
                if a <= 0.0:
                    continue
                c = rgb[y * size + x]
                for i in range(3):
                    c[i] += (colour[i] - c[i]) * a
    rows = []
    for y in range(size):
        row = bytearray([0])  # filter: none
        for x in range(size):
            c, a = rgb[y * size + x], cover[y * size + x]
            row += bytes((int(round(c[0])), int(round(c[1])), int(round(c[2])), int(round(a * 255))))
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9))
            + chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "packaging", "icons")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "kartrush.svg"), "w", encoding="utf-8") as f:
        f.write(svg())
    for size in SIZES:
        with open(os.path.join(out, "kartrush-%d.png" % size), "wb") as f:
            f.write(png(size, raster(size)))
    print("icons: kartrush.svg and %d PNG sizes in %s" % (len(SIZES), os.path.normpath(out)))


if __name__ == "__main__":
    main()
