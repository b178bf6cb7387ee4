#!/usr/bin/env python3
"""Generates the first level's layout, assets/Resources/Levels/Level1.txt.

The field is a 40 x 40 grid around a track that starts at extents 5 and grows to 14 (the grid's
half width less the six outer rings). Rings are counted outward from the grid's centre cell: ring
r holds the cells whose larger relative coordinate is r, so the start track covers rings 0 to 5,
rings 6 to 15 are mined while the track grows, and rings 16 to 20 stay out of reach as the golden
border. Near the start the field is easy trees and rocks; further out come harder, more valuable
ore and gold; the outer rings are gold.

Each cell names a vein template by ResourceId (0 tree, 1 rock, 2 ore, 3 gold, as in
assets/config/veins.json) and a vein level (the template group, the table entries and the extra
height). Kinds grow in clumps (groves of trees, outcrops of rock, seams of ore) from a smooth noise
field, so the field reads as a landscape rather than confetti. The result depends only on the seed.

    scripts/generate-level1.py                 # writes the shipped layout
    scripts/generate-level1.py --seed 7 --output /tmp/Level1.txt
"""

import argparse
import json
import math
import random
from pathlib import Path

TREE, ROCK, ORE, GOLD = 0, 1, 2, 3
GRID = 40             # the playfield's gridWidth and gridHeight
START_EXTENT = 5      # the track's start extents: rings 0 to 5 lie under and inside it
LIMIT = 14            # GRID // 2 - 6: the track's last extent; ring LIMIT + 1 is the last one mined

# Per band of rings: (first ring, last ring, vein level, weights of tree, rock, ore, gold).
BANDS = [
    (6, 7, 0, (70, 30, 0, 0)),     # the first rings: trees and a few rocks, a few hits each
    (8, 9, 1, (55, 35, 10, 0)),
    (10, 11, 2, (35, 35, 30, 0)),  # ore seams begin
    (12, 13, 3, (15, 30, 45, 10)),
    (14, 15, 4, (0, 20, 50, 30)),  # the last rings the track reaches: ore and gold
    (16, 20, 5, (0, 10, 25, 65)),  # out of reach: the golden border, with rock and ore for texture
]
CLUMP_SCALE = 4.5     # cells across one clump of the noise field
CLUMP_STRENGTH = 2.2  # how strongly the noise favours one kind over the band's weights


def ring_of(x, y):
    c = GRID // 2
    return max(abs(x - c), abs(y - c))


class Noise:
    """Smooth value noise on a lattice, one independent field per kind."""

    def __init__(self, rng, kinds=4, size=GRID // 2 + 3):
        self.size = size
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


def generate(seed):
    rng = random.Random(seed)
    noise = Noise(rng)
    columns = []
    for x in range(GRID):
        column = []
        for y in range(GRID):
            ring = ring_of(x, y)
            cell = {"ResourceId": TREE, "level": 0}  # under and inside the start track: never read
            for first, last, level, weights in BANDS:
                if first <= ring <= last:
                    cell = {"ResourceId": pick(rng, noise, weights, x, y), "level": level}
            column.append(cell)
        columns.append(column)
    return {"version": 1, "levelName": "Level1", "levelLayout": columns}


def write(layout, path):
    # One column per line keeps a regenerated layout's diff readable; the reader does not care.
    lines = [json.dumps(column, separators=(",", ":")) for column in layout["levelLayout"]]
    text = ('{"version":%d,"levelName":%s,"levelLayout":[\n' % (layout["version"], json.dumps(layout["levelName"]))
            + ",\n".join(lines) + "\n]}\n")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def main():
    here = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--seed", type=int, default=1, help="the noise and draws (default 1, the shipped layout)")
    parser.add_argument("--output", type=Path, default=here / "assets/Resources/Levels/Level1.txt")
    args = parser.parse_args()
    layout = generate(args.seed)
    write(layout, args.output)
    print(f"{args.output}: {GRID} x {GRID} cells, seen from above (T tree, R rock, O ore, G gold, . track):")
    for y in reversed(range(GRID)):  # +Z up
        row = ""
        for x in range(GRID):
            row += "." if ring_of(x, y) <= START_EXTENT else "TROG"[layout["levelLayout"][x][y]["ResourceId"]]
        print("  " + row)


if __name__ == "__main__":
    main()
