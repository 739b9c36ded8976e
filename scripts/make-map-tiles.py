#!/usr/bin/env python3
"""Draws the tile sets of the planet maps (content/Map/Planet/Tiles/*.png).

Each world has one strip of eight 32 x 32 tiles: 0-2 ground, 3 a ground feature, 4-5 small
decorations, 6 the landing pad, 7 the map's edge. "Range" is the placement range: a pale square that
the game tints white, green or red. The pixels follow from a fixed seed, so running this again gives
the same files. The maps (.tmj) and tile sets (.tsj) beside them are edited in the map editor.
"""
import os
import random
import struct
import sys
import zlib

TILE = 32


def write_png(path, width, height, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        out.write(chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def shade(c, f):
    return tuple(max(0, min(255, int(round(v * f)))) for v in c[:3]) + tuple(c[3:])


class Strip:
    def __init__(self, count):
        self.width = TILE * count
        self.pixels = [0] * (self.width * TILE * 4)

    def put(self, tile, x, y, color):
        if not (0 <= x < TILE and 0 <= y < TILE):
            return
        i = ((y * self.width) + tile * TILE + x) * 4
        rgba = tuple(color) + (255,) * (4 - len(color))
        self.pixels[i:i + 4] = list(rgba)

    def get(self, tile, x, y):
        i = ((y * self.width) + tile * TILE + x) * 4
        return tuple(self.pixels[i:i + 4])

    def fill(self, tile, base, rng, grain):
        for y in range(TILE):
            for x in range(TILE):
                self.put(tile, x, y, shade(base, 1.0 + rng.uniform(-grain, grain)))

    def disc(self, tile, cx, cy, r, color):
        for y in range(TILE):
            for x in range(TILE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(tile, x, y, color)

    def specks(self, tile, rng, count, colors, size=1):
        for _ in range(count):
            x, y = rng.randrange(TILE), rng.randrange(TILE)
            color = rng.choice(colors)
            for dy in range(size):
                for dx in range(size):
                    self.put(tile, x + dx, y + dy, color)

    def crack(self, tile, rng, color, glow=None, steps=26):
        x, y = rng.randrange(6, 26), 0
        for _ in range(steps * 2):
            if glow:
                for gx, gy in ((x - 1, y), (x + 1, y)):
                    if 0 <= gx < TILE and 0 <= gy < TILE:
                        self.put(tile, gx, gy, mix(self.get(tile, gx, gy), glow, 0.5))
            self.put(tile, x, y, color)
            y += 1 if rng.random() < 0.7 else 0
            x += rng.choice((-1, 0, 1))
            x = max(1, min(TILE - 2, x))
            if y >= TILE:
                break

    def pad(self, tile, base, stripe):
        for y in range(TILE):
            for x in range(TILE):
                edge = x in (0, TILE - 1) or y in (0, TILE - 1)
                seam = x == TILE // 2 or y == TILE // 2
                self.put(tile, x, y, shade(base, 0.8 if edge else (0.92 if seam else 1.0)))
        for i in range(4, TILE - 4):
            if (i // 3) % 2 == 0:
                self.put(tile, i, 3, stripe)
                self.put(tile, i, TILE - 4, stripe)

    def border(self, tile, base, rng):
        dark = shade(base, 0.55)
        for y in range(TILE):
            for x in range(TILE):
                bump = 0.12 * (((x // 4) + (y // 4)) % 2)
                self.put(tile, x, y, shade(dark, 1.0 + bump + rng.uniform(-0.05, 0.05)))


WORLDS = {
    # The training field of the tutorial: a mown lawn with flowers and shrubs.
    "Training": dict(base=(76, 107, 87), alt=(80, 112, 90), speck=[(120, 160, 110), (60, 90, 70)],
                     feature=(112, 92, 64), decor1=("flower", (240, 230, 120)), decor2=("shrub", (52, 96, 60)),
                     stripe=(240, 240, 240)),
    # The dust planet: sand, pebbles and cracked clay.
    "Dust": dict(base=(150, 120, 84), alt=(155, 125, 87), speck=[(186, 158, 112), (120, 94, 64)],
                 feature=(100, 76, 52), decor1=("pebbles", (110, 100, 92)), decor2=("bones", (230, 222, 200)),
                 stripe=(240, 190, 70)),
    # The frost planet: packed snow over blue ice.
    "Frost": dict(base=(132, 156, 196), alt=(138, 162, 201), speck=[(220, 232, 250), (100, 120, 170)],
                  feature=(70, 96, 150), decor1=("crystal", (170, 230, 250)), decor2=("snow", (244, 248, 255)),
                  stripe=(120, 220, 255)),
    # The ember planet: dark basalt split by glowing lava.
    "Ember": dict(base=(104, 62, 66), alt=(109, 65, 69), speck=[(70, 40, 44), (150, 90, 80)],
                  feature=(255, 150, 40), decor1=("vent", (255, 120, 30)), decor2=("obsidian", (40, 24, 36)),
                  stripe=(255, 110, 40)),
}


def decoration(strip, tile, rng, kind, color):
    if kind == "flower":
        for cx, cy in ((9, 10), (21, 8), (15, 22), (25, 24)):
            for dx, dy in ((0, -2), (2, 0), (0, 2), (-2, 0)):
                strip.disc(tile, cx + dx, cy + dy, 1.2, color)
            strip.disc(tile, cx, cy, 1.0, (250, 150, 60))
    elif kind == "shrub":
        for cx, cy, r in ((12, 18, 7), (20, 14, 6), (17, 21, 5)):
            strip.disc(tile, cx, cy, r, shade(color, 0.8))
            strip.disc(tile, cx - 1, cy - 1, r - 2, color)
            strip.disc(tile, cx - 2, cy - 3, 1.5, shade(color, 1.4))
    elif kind == "pebbles":
        for _ in range(7):
            cx, cy, r = rng.randrange(5, 27), rng.randrange(5, 27), rng.uniform(1.5, 3.0)
            strip.disc(tile, cx, cy + 1, r, shade(color, 0.6))
            strip.disc(tile, cx, cy, r, color)
    elif kind == "bones":
        for x in range(8, 24):
            strip.put(tile, x, 16, color)
            strip.put(tile, x, 17, color)
        for cx, cy in ((8, 15), (8, 18), (23, 15), (23, 18)):
            strip.disc(tile, cx, cy, 1.8, color)
    elif kind == "crystal":
        for cx, h in ((11, 14), (17, 20), (22, 11)):
            for y in range(h):
                w = max(0, 3 - abs(y - h // 2) // 3)
                for x in range(cx - w, cx + w + 1):
                    strip.put(tile, x, 28 - y, mix(color, (255, 255, 255), 0.4 if x < cx else 0.0))
    elif kind == "snow":
        for cx, cy, r in ((10, 20, 6), (20, 18, 7), (16, 12, 4)):
            strip.disc(tile, cx, cy + 1, r, shade(color, 0.85))
            strip.disc(tile, cx, cy, r, color)
    elif kind == "vent":
        strip.disc(tile, 16, 16, 8, (50, 28, 30))
        strip.disc(tile, 16, 16, 5, color)
        strip.disc(tile, 16, 16, 2.5, (255, 230, 120))
    elif kind == "obsidian":
        for cx, h in ((10, 12), (16, 18), (23, 10)):
            for y in range(h):
                w = max(0, 2 - y // 6)
                for x in range(cx - w, cx + w + 1):
                    strip.put(tile, x, 28 - y, shade(color, 1.6 if x == cx - w else 1.0))


def world_strip(name, spec, seed):
    rng = random.Random(seed)
    strip = Strip(8)
    base, alt = spec["base"], spec["alt"]
    strip.fill(0, base, rng, 0.04)
    strip.fill(1, alt, rng, 0.05)
    strip.fill(2, base, rng, 0.04)
    strip.specks(2, rng, 40, spec["speck"], 2)
    strip.fill(3, base, rng, 0.04)
    glow = spec["feature"] if name == "Ember" else None
    strip.crack(3, rng, spec["feature"] if not glow else (255, 210, 90), glow)
    strip.crack(3, rng, spec["feature"] if not glow else (255, 210, 90), glow, 14)
    for tile, kind in ((4, spec["decor1"]), (5, spec["decor2"])):
        strip.fill(tile, base, rng, 0.04)
        decoration(strip, tile, rng, kind[0], kind[1])
    strip.pad(6, mix(base, (150, 150, 150), 0.6), spec["stripe"])
    strip.border(7, base, rng)
    return strip


def range_strip():
    strip = Strip(1)
    for y in range(TILE):
        for x in range(TILE):
            edge = min(x, y, TILE - 1 - x, TILE - 1 - y)
            alpha = 170 if edge < 2 else 70
            strip.put(0, x, y, (255, 255, 255, alpha))
    return strip


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "content", "Map", "Planet", "Tiles")
    os.makedirs(out, exist_ok=True)
    for seed, (name, spec) in enumerate(WORLDS.items()):
        strip = world_strip(name, spec, 41 + seed)
        write_png(os.path.join(out, name + ".png"), strip.width, TILE, strip.pixels)
    strip = range_strip()
    write_png(os.path.join(out, "Range.png"), strip.width, TILE, strip.pixels)


if __name__ == "__main__":
    main()
