#!/usr/bin/env python3
"""Generates the campaign's layouts, assets/Resources/Levels/Level<N>.txt, one per level of
assets/config/campaign.json (its "field" is the side of each square layout).

Every field is a square grid around a track that starts at extents 5 and grows to the limit
side / 2 - 6. Rings are counted outward from the grid's centre cell (ring r holds the cells whose
larger relative coordinate is r): the start track covers rings 0 to 5, rings 6 to side / 2 - 5 are
mined while the track grows, and the six outer rings stay out of reach as the golden border. The
vein level (the template group, the table entries and the extra height) rises with the ring, from
0 next to the start track to 4 on the last mined ring, and is 5 on the border.

Each level draws its kinds (0 tree, 1 rock, 2 ore, 3 gold, as in assets/config/veins.json) in a
shape a player recognises: the first level's clumps of trees, rocks and seams of ore; rings;
stripes; islands of gold; a windmill's arms; diamonds; a spiral; waves; a flower; a chequerboard;
a heart; a sun with its rays. The result depends only on the seed.

    scripts/generate-levels.py                       # writes every shipped layout
    scripts/generate-levels.py --only Level3 --output-dir /tmp/levels
"""

import argparse
import json
import math
import random
from pathlib import Path

TREE, ROCK, ORE, GOLD = 0, 1, 2, 3
START_EXTENT = 5      # the track's start extents: rings 0 to 5 lie under and inside it
BORDER = 6            # the outer rings the track never reaches: the limit is side / 2 - BORDER

# The first level, band by band of rings: (first ring, last ring, vein level, weights of tree,
# rock, ore, gold). Its layout stays as it was first shipped.
FIRST_BANDS = [
    (6, 7, 0, (70, 30, 0, 0)),     # the first rings: trees and a few rocks, a few hits each
    (8, 9, 1, (55, 35, 10, 0)),
    (10, 11, 2, (35, 35, 30, 0)),  # ore seams begin
    (12, 13, 3, (15, 30, 45, 10)),
    (14, 15, 4, (0, 20, 50, 30)),  # the last rings the track reaches: ore and gold
    (16, 20, 5, (0, 10, 25, 65)),  # out of reach: the golden border, with rock and ore for texture
]
BORDER_WEIGHTS = (0, 10, 25, 65)
CLUMP_SCALE = 4.5     # cells across one clump of the noise field
CLUMP_STRENGTH = 2.2  # how strongly the noise favours one kind over the band's weights


class Field:
    """One square grid: its side, centre and the rings the track mines."""

    def __init__(self, side):
        self.side = side
        self.c = side // 2
        self.last = side // 2 - BORDER + 1  # the last ring mined: one past the track's limit

    def ring(self, x, y):
        return max(abs(x - self.c), abs(y - self.c))

    def share(self, x, y):
        """0 on the first mined ring, 1 on the last one."""
        return (self.ring(x, y) - START_EXTENT - 1) / max(1, self.last - START_EXTENT - 1)

    def level(self, x, y):
        r = self.ring(x, y)
        if r <= START_EXTENT:
            return 0
        if r > self.last:
            return 5
        return min(4, int(self.share(x, y) * 5))


class Noise:
    """Smooth value noise on a lattice, one independent field per kind."""

    def __init__(self, rng, side, kinds=4):
        size = side // 2 + 3
        self.values = [[[rng.random() for _ in range(size)] for _ in range(size)] for _ in range(kinds)]

    def at(self, kind, x, y):
        fx, fy = x / CLUMP_SCALE, y / CLUMP_SCALE
        ix, iy = int(fx), int(fy)
        tx, ty = fx - ix, fy - iy
        sx, sy = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        v = self.values[kind]
        a = v[ix][iy] + (v[ix + 1][iy] - v[ix][iy]) * sx
        b = v[ix][iy + 1] + (v[ix + 1][iy + 1] - v[ix][iy + 1]) * sx
        return a + (b - a) * sy


def pick(rng, noise, weights, x, y):
    scores = []
    for kind, weight in enumerate(weights):
        scores.append(weight * math.exp(CLUMP_STRENGTH * noise.at(kind, x, y)) if weight > 0 else 0.0)
    total = sum(scores)
    draw = rng.random() * total
    for kind, score in enumerate(scores):
        draw -= score
        if draw < 0:
            return kind
    return max(range(len(scores)), key=lambda k: scores[k])


def soft(kind, share):
    """Nearest the track a shape's ore and gold give way to rock and trees: the first laps stay quick."""
    if share < 0.15 and kind in (ORE, GOLD):
        return ROCK if kind == ORE else ORE
    return kind


# Each shape: (field, x, y, relative coordinates dx, dy) -> kind, for the mined rings.
def rings(f, x, y, dx, dy):
    band = (f.ring(x, y) - START_EXTENT - 1) // 2
    return (TREE, ROCK, TREE, ORE, ROCK, GOLD)[band % 6]


def stripes(f, x, y, dx, dy):
    band = ((dx + dy) // 3) % 4
    return (TREE, ROCK, ORE, ROCK)[band]


def islands(f, x, y, dx, dy):
    # Round islands of gold on a grid of centres, in a sea of rock and ore.
    step = 7
    ox, oy = (dx + 3) % step - 3, (dy + 3) % step - 3
    if ox * ox + oy * oy <= 4:
        return GOLD
    return ORE if ((dx + 3) // step + (dy + 3) // step) % 2 == 0 else ROCK


def windmill(f, x, y, dx, dy):
    angle = math.atan2(dy, dx) + 0.12 * math.hypot(dx, dy)  # arms that sweep round
    arm = int((angle % (2 * math.pi)) / (math.pi / 4)) % 4
    return (TREE, ORE, ROCK, GOLD)[arm]


def diamonds(f, x, y, dx, dy):
    band = (abs(dx) + abs(dy)) // 3
    return (ROCK, TREE, ORE, TREE, GOLD, ROCK)[band % 6]


def spiral(f, x, y, dx, dy):
    r = math.hypot(dx, dy)
    angle = math.atan2(dy, dx)
    turn = (r / 6.0 - angle / (2 * math.pi)) % 1.0
    if turn < 0.22:
        return GOLD
    if turn < 0.5:
        return ORE
    return TREE if turn < 0.75 else ROCK


def waves(f, x, y, dx, dy):
    crest = dy - 3.0 * math.sin(dx / 3.2)
    band = int(math.floor(crest / 3.0)) % 4
    return (TREE, ROCK, ORE, ROCK)[band]


def flower(f, x, y, dx, dy):
    r = math.hypot(dx, dy)
    angle = math.atan2(dy, dx)
    petal = (f.last - 1) * (0.72 + 0.28 * abs(math.cos(3 * angle)))  # six petals
    if r <= START_EXTENT + 2.5:
        return GOLD  # the flower's heart round the track
    if r <= petal:
        return ORE if r > petal - 2 else TREE
    return ROCK


def checkers(f, x, y, dx, dy):
    cell = 4
    dark = ((dx // cell) + (dy // cell)) % 2 == 0
    return (ROCK if dark else TREE) if f.share(x, y) < 0.5 else (ORE if dark else GOLD)


def heart(f, x, y, dx, dy):
    # The classic heart curve, scaled to the mined rings, point down (towards -Z).
    scale = (f.last + 0.5) / 1.35
    u, v = dx / scale, dy / scale + 0.25
    inside = (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    edge = (u * u + v * v - 0.8) ** 3 - u * u * v ** 3 > 0
    if inside and edge:
        return GOLD
    if inside:
        return ORE if (dx + dy) % 5 == 0 else TREE
    return ROCK


def sun(f, x, y, dx, dy):
    r = math.hypot(dx, dy)
    angle = math.atan2(dy, dx)
    if r <= f.last * 0.55:
        return GOLD if r <= START_EXTENT + 2.5 else ORE  # the disc
    ray = math.cos(12 * angle) > 0.55                   # twelve rays
    return GOLD if ray else (TREE if r < f.last * 0.8 else ROCK)


SHAPES = {
    "rings": rings, "stripes": stripes, "islands": islands, "windmill": windmill, "diamonds": diamonds,
    "spiral": spiral, "waves": waves, "flower": flower, "checkers": checkers, "heart": heart, "sun": sun,
}


def walk(seed, side, cell):
    """The grid column by column (x outer, y inner), each cell made by cell(field, rng, noise, x, y):
    the draws follow that order, so a layout depends only on its seed."""
    f = Field(side)
    rng = random.Random(seed)
    noise = Noise(rng, side)
    return [[cell(f, rng, noise, x, y) for y in range(side)] for x in range(side)]


def under_track():
    return {"ResourceId": TREE, "level": 0}  # under and inside the start track: never read


def generate_first(seed, side):
    def cell(f, rng, noise, x, y):
        ring = f.ring(x, y)
        for first, last, level, weights in FIRST_BANDS:
            if first <= ring <= last:
                return {"ResourceId": pick(rng, noise, weights, x, y), "level": level}
        return under_track()

    return walk(seed, side, cell)


def generate_shape(seed, side, shape):
    def cell(f, rng, noise, x, y):
        ring = f.ring(x, y)
        if ring <= START_EXTENT:
            return under_track()
        if ring > f.last:
            return {"ResourceId": pick(rng, noise, BORDER_WEIGHTS, x, y), "level": 5}
        return {"ResourceId": soft(shape(f, x, y, x - f.c, y - f.c), f.share(x, y)), "level": f.level(x, y)}

    return walk(seed, side, cell)


def generate(name, shape, side, seed):
    columns = generate_first(seed, side) if shape == "meadow" else generate_shape(seed, side, SHAPES[shape])
    return {"version": 1, "levelName": name, "levelLayout": columns}


def write(layout, path):
    # One column per line keeps a regenerated layout's diff readable; the reader does not care.
    lines = [json.dumps(column, separators=(",", ":")) for column in layout["levelLayout"]]
    text = ('{"version":%d,"levelName":%s,"levelLayout":[\n' % (layout["version"], json.dumps(layout["levelName"]))
            + ",\n".join(lines) + "\n]}\n")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def show(layout, side):
    f = Field(side)
    for y in reversed(range(side)):  # +Z up
        row = ""
        for x in range(side):
            row += "." if f.ring(x, y) <= START_EXTENT else "TROG"[layout["levelLayout"][x][y]["ResourceId"]]
        print("  " + row)


def main():
    here = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--seed", type=int, default=1, help="the noise and draws (default 1, the shipped layouts)")
    parser.add_argument("--campaign", type=Path, default=here / "assets/config/campaign.json")
    parser.add_argument("--output-dir", type=Path, default=here / "assets/Resources/Levels")
    parser.add_argument("--only", help="write only this layout (\"Level3\")")
    parser.add_argument("--quiet", action="store_true", help="print no picture of the fields")
    args = parser.parse_args()
    campaign = json.loads(args.campaign.read_text(encoding="utf-8"))
    for entry in campaign["levels"]:
        name, shape, side = entry["layout"], entry["name"], entry["field"]
        if args.only and name != args.only:
            continue
        if shape != "meadow" and shape not in SHAPES:
            raise SystemExit(f"{args.campaign}: level {name} has the name {shape!r}, which no shape here draws")
        layout = generate(name, shape, side, args.seed)
        path = args.output_dir / f"{name}.txt"
        write(layout, path)
        print(f"{path}: {shape}, {side} x {side} cells" + ("" if args.quiet else ", seen from above (T tree, R rock, O ore, G gold, . track):"))
        if not args.quiet:
            show(layout, side)


if __name__ == "__main__":
    main()
