#!/usr/bin/env python3
"""Writes the authored (unprepared) model sources under tools/models/: node trees whose marbles carry the name
of their material, as an artist's scene would. `mosaic3d tool prepare-template IN OUT` turns each into the
prepared template under content/ (the game-data tests check that the committed templates match).

Usage: tools/make_models.py [OUTPUT_DIR]
"""
import json
import math
import os
import sys

# Material names as the palette of content/Data/DataAsset.json has them; characters 2-3 are the colour key.
WHITE, BLACK, RED, BLUE, YELLOW, ORANGE, PINK = "M01_white", "M02_black", "M03_red", "M04_blue", "M05_yellow", \
    "M07_orange", "M08_pink"


def fmt(value, indent=0):
    """Compact JSON: anything short stays on one line (one marble per line), the rest is indented."""
    flat = json.dumps(value)
    if len(flat) + indent <= 110 or not isinstance(value, (list, dict)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [f"{pad}{json.dumps(k)}: {fmt(v, indent + 2)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + fmt(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def band_parts(cells, bands, height_of):
    """Groups cells (x, y, z, material) into parts by row bands, listed top band first (authoring order is not
    the colouring order: preparation sorts parts by height)."""
    parts = []
    for index, (low, high) in enumerate(bands):
        members = [c for c in cells if low <= height_of(c) <= high]
        parts.append({
            "name": f"Part_{index + 1}",
            "position": [0, low, 0],
            "children": [{"position": [x, y - low, z], "material": m} for (x, y, z, m) in members],
        })
    return list(reversed(parts))


def flag_usa():
    """A wall of 25 x 13 balls: thirteen red and white stripes, a blue canton with rows of white stars. The
    root is turned half round, so the wall colours row by row from the bottom and the canton (local +x) shows
    on the viewer's left."""
    cells = []
    columns, rows = 25, 13
    for row in range(rows):
        for screen in range(columns):
            x = (columns - 1) / 2 - screen          # the half turn mirrors x
            k = row - (rows - 7)                    # canton row 0..6 from its bottom
            if k >= 0 and screen < 11:
                star = (k in (1, 3, 5) and screen in (1, 3, 5, 7, 9)) or (k in (2, 4) and screen in (2, 4, 6, 8))
                material = WHITE if star else BLUE
            else:
                material = RED if (rows - 1 - row) % 2 == 0 else WHITE
            cells.append((x, row, 0, material))
    return {
        "name": "Flag_USA", "type": "Flag_USA", "material": "Ball",
        "rotation": [0, 180, 0], "scale": [1, 1, 1],
        "children": band_parts(cells, [(0, 2), (3, 5), (6, 8), (9, 12)], lambda c: c[1]),
    }


def brick_emoji_smile():
    """A round yellow face of bricks two deep: an orange rim, black eyes and smile, pink cheeks on the front
    layer, plain yellow behind. Five bands from the chin up."""
    cells = []
    radius = 6.5
    for row in range(13):
        for col in range(13):
            dx, dy = col - 6, row - 6
            d = math.hypot(dx, dy)
            if d > radius:
                continue
            for z in (0, 1):
                material = YELLOW
                if d > radius - 1.0:
                    material = ORANGE
                elif z == 0:
                    eye = dy in (1, 2) and dx in (-2, 2)
                    smile = (dy == -2 and abs(dx) == 4) or (dy == -3 and abs(dx) in (2, 3)) or \
                            (dy == -4 and abs(dx) <= 1)
                    cheek = dy == -1 and abs(dx) == 4
                    material = BLACK if eye or smile else PINK if cheek else YELLOW
                cells.append((dx, row, z, material))
    return {
        "name": "brick_emoji_smile", "type": "brick_emoji_smile", "material": "Brick",
        "rotation": [0, 0, 0], "scale": [1, 1, 1],
        "children": band_parts(cells, [(0, 2), (3, 5), (6, 7), (8, 9), (10, 12)], lambda c: c[1]),
    }


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "models")
    os.makedirs(out, exist_ok=True)
    for model in (flag_usa(), brick_emoji_smile()):
        path = os.path.join(out, model["name"] + ".json")
        with open(path, "w") as f:
            f.write(fmt(model) + "\n")
        count = sum(len(p["children"]) for p in model["children"])
        print(f"{path}: {len(model['children'])} parts, {count} marbles")


if __name__ == "__main__":
    main()
