"""Models written as layered text grids (tools/models/src/*.txt): each layer is a picture of the model as
the viewer sees it at one depth, layer 0 in front, one character a cell.

    # A comment. The first lines name the model:
    model Flag_France
    material Ball            # Ball or Brick
    parts 4                  # optional: how many horizontal bands; automatic otherwise
    hollow                   # optional: drop the cells no one can see
    landscape                # optional: the model may be wider than tall (flags)
    key B blue               # a character and the palette colour it stands for ("." and " " are empty)
    key W white
    layer 0                  # then the pictures: "layer N", "layer N-M" (the same picture for each) or
    BBWW                     # "layer N,M,..."; rows from top to bottom, every picture the same height
    BBWW
    backing 2 W              # optional: 2 layers behind layer 0 with its outline and W inside, each
                             # further one a cell smaller all round (tiles and badges)

Every problem is reported as FILE:LINE: message.
"""
import re

from . import palette
from .voxels import Voxels


class GridError(Exception):
    pass


class GridModel:
    def __init__(self):
        self.name = None
        self.material = None
        self.parts = None
        self.hollow = False
        self.landscape = False
        self.keys = {}
        self.layers = {}       # depth -> list of rows
        self.backing = None    # (count, character)


def parse(text, source="<grid>"):
    g = GridModel()
    current = None   # the depths the rows being read belong to
    rows = []
    lines = text.splitlines()

    def fail(number, message):
        raise GridError(f"{source}:{number}: {message}")

    def close():
        if current is not None:
            if not rows:
                fail(current_line, "a layer without rows")
            for depth in current:
                if depth in g.layers:
                    fail(current_line, f"layer {depth} is given twice")
                g.layers[depth] = list(rows)

    current_line = 0
    for number, raw in enumerate(lines, 1):
        line = raw.rstrip()
        word = line.split("#", 1)[0].split()
        if current is not None and line and not line.startswith(("layer", "backing", "#")):
            rows.append(line)
            continue
        if not word:
            continue
        head, args = word[0], word[1:]
        if head == "model":
            g.name = args[0] if len(args) == 1 else fail(number, "model NAME")
        elif head == "material":
            if args not in (["Ball"], ["Brick"]):
                fail(number, "material Ball or material Brick")
            g.material = args[0]
        elif head == "parts":
            if len(args) != 1 or not args[0].isdigit():
                fail(number, "parts N")
            g.parts = int(args[0])
        elif head == "hollow":
            g.hollow = True
        elif head == "landscape":
            g.landscape = True
        elif head == "key":
            if len(args) != 2 or len(args[0]) != 1 or args[0] in ". ":
                fail(number, "key CHARACTER COLOUR (one character, not '.' or a blank)")
            try:
                palette.material(args[1])
            except KeyError as e:
                fail(number, str(e.args[0]))
            if args[0] in g.keys:
                fail(number, f"key {args[0]} is given twice")
            g.keys[args[0]] = args[1]
        elif head == "layer":
            close()
            current, rows, current_line = depths(args, number, fail), [], number
        elif head == "backing":
            close()
            current = None
            if len(args) != 2 or not args[0].isdigit() or args[1] not in g.keys:
                fail(number, "backing N CHARACTER (a character given by key)")
            g.backing = (int(args[0]), args[1])
        else:
            fail(number, f"unknown line '{head}'")
    close()
    if not g.name or not g.material:
        fail(1, "the file must name its model and material")
    if not g.layers:
        fail(1, "no layer")
    heights = {len(r) for r in g.layers.values()}
    if len(heights) != 1:
        fail(1, f"every layer must have the same number of rows, found {sorted(heights)}")
    for depth, picture in g.layers.items():
        for r, row in enumerate(picture):
            for c in row:
                if c not in ". " and c not in g.keys:
                    fail(1, f"layer {depth} row {r + 1}: '{c}' has no key")
    return g


def depths(args, number, fail):
    if len(args) != 1 or not re.fullmatch(r"\d+(-\d+)?(,\d+(-\d+)?)*", args[0]):
        fail(number, "layer N, layer N-M or layer N,M")
    out = []
    for piece in args[0].split(","):
        low, _, high = piece.partition("-")
        out.extend(range(int(low), int(high or low) + 1))
    return out


def build(g):
    """The model: cell (column, row) of layer d sits at x = column, y = rows - 1 - row, z = -d."""
    m = Voxels(g.name, g.material)
    height = len(next(iter(g.layers.values())))
    for depth, picture in g.layers.items():
        for r, row in enumerate(picture):
            for c, ch in enumerate(row):
                if ch not in ". ":
                    m.set(c, height - 1 - r, -depth, g.keys[ch])
    if g.backing:
        count, ch = g.backing
        front = {(x, y): colour for (x, y, z), colour in m.cells.items() if z == 0}
        outline = {p for p in front if any((p[0] + dx, p[1] + dy) not in front
                                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))}
        shape = set(front)
        for k in range(1, count + 1):
            for p in shape:
                m.set(p[0], p[1], -k, front[p] if k == 1 and p in outline else g.keys[ch])
            shape = {p for p in shape if all((p[0] + dx, p[1] + dy) in shape
                                             for dx in (-1, 0, 1) for dy in (-1, 0, 1))}
    if g.hollow:
        m.hollow()
    return m


def load(path):
    with open(path) as f:
        g = parse(f.read(), path)
    return g
