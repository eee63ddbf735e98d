"""The flags: one wall of balls each, drawn from the flag's official construction sheet in its own units and
sampled cell by cell, so the proportions hold as closely as whole balls allow. A flag keeps its landscape
shape (it is the one kind of model wider than tall) and is at most 25 balls wide, which the portrait view
shows whole.

Flag coordinates: u from the hoist (left, next to the pole) to the fly, v from the bottom, in cells."""
import math

from . import shapes
from .voxels import Voxels


def wall(name, columns, rows, colour_at):
    """colour_at(u, v) for the cell centres u = 0..columns-1, v = 0..rows-1."""
    model = Voxels(name, "Ball")
    for v in range(rows):
        for u in range(columns):
            model.set(u, v, 0, colour_at(u, v))
    return model


def sampled(columns, rows, width, height, layers, base, samples=5, bias=None):
    """Colour of a cell from flag geometry: `layers` is [(colour, inside(x, y))] in flag units (width x
    height), later layers drawn over earlier ones; a cell takes the colour covering most of it. `bias`
    weighs a colour's share, so that thin points (a star's) keep their shape on a coarse grid."""
    def colour_at(u, v):
        votes = {}
        for i in range(samples):
            for j in range(samples):
                x = (u + (i + 0.5) / samples) * width / columns
                y = (v + (j + 0.5) / samples) * height / rows
                c = base
                for colour, inside in layers:
                    if inside(x, y):
                        c = colour
                votes[c] = votes.get(c, 0) + (bias or {}).get(c, 1.0)
        return max(votes, key=lambda c: (votes[c], c != base))
    return colour_at


def flag_usa():
    """13 stripes, red at top and bottom; the canton spans the top seven stripes and 0.76 of the hoist
    height's worth of width (10 of 25 columns), with rows of white stars. Four bands, as it always had."""
    columns, rows = 25, 13

    def colour_at(u, v):
        k = v - (rows - 7)
        if k >= 0 and u < 10:
            star = k in (1, 3, 5) and u in (1, 3, 5, 7) or k in (2, 4) and u in (2, 4, 6, 8)
            return "white" if star else "navy"
        return "red" if (rows - 1 - v) % 2 == 0 else "white"
    return wall("Flag_USA", columns, rows, colour_at), [(0, 2), (3, 5), (6, 8), (9, 12)]


def flag_france():
    """2:3, three equal vertical bands."""
    return wall("Flag_France", 21, 14, lambda u, v: ("blue", "white", "red")[u // 7])


def flag_england():
    """3:5, the red cross one fifth of the height wide."""
    return wall("Flag_England", 25, 15, lambda u, v: "red" if 11 <= u <= 13 or 6 <= v <= 8 else "white")


def flag_norway():
    """8:11 (16 x 22): hoist 6, white 1, blue 2, white 1, fly 12; across 6, 1, 2, 1, 6."""
    def colour_at(u, v):
        if 7 <= u <= 8 or 7 <= v <= 8:
            return "navy"
        if 6 <= u <= 9 or 6 <= v <= 9:
            return "white"
        return "red"
    return wall("Flag_Norway", 22, 16, colour_at)


def flag_sweden():
    """5:8 (10 x 16): hoist 5, cross 2, fly 9; across 4, 2, 4."""
    return wall("Flag_Sweden", 16, 10, lambda u, v: "yellow" if 5 <= u <= 6 or 4 <= v <= 5 else "blue")


def flag_switzerland():
    """Square; on a 32-unit sheet the cross arms are 6 wide and 7 long with a border of 6: here 4, 5 and 4
    on 22 balls."""
    def colour_at(u, v):
        vertical = 9 <= u <= 12 and 4 <= v <= 17
        horizontal = 9 <= v <= 12 and 4 <= u <= 17
        return "white" if vertical or horizontal else "red"
    return wall("Flag_Switzerland", 22, 22, colour_at)


def flag_vietnam():
    """2:3, a yellow star whose points lie one fifth of the flag's length from its centre."""
    columns, rows, width, height = 24, 16, 30.0, 20.0
    star = shapes.star_points(15.0, 10.0, 6.0, 6.0 * 0.382)
    return wall("Flag_VIE", columns, rows,
                sampled(columns, rows, width, height, [("yellow", lambda x, y: shapes.polygon(x, y, star))], "red",
                        bias={"yellow": 2.0}))


def flag_brazil():
    """7:10 on the 20 x 14 sheet: the yellow rhombus 1.7 from the edges, the blue disc of radius 3.5 at the
    centre and its white band, an arc whose centre lies below the disc."""
    columns, rows = 20, 14
    rhombus = [(1.7, 7.0), (10.0, 12.3), (18.3, 7.0), (10.0, 1.7)]
    layers = [
        ("yellow", lambda x, y: shapes.polygon(x, y, rhombus)),
        ("navy", lambda x, y: math.hypot(x - 10.0, y - 7.0) <= 3.5),
        ("white", lambda x, y: math.hypot(x - 10.0, y - 7.0) <= 3.5 and 7.6 <= math.hypot(x - 8.0, y + 2.0) <= 8.6),
    ]
    return wall("Flag_Brazil", columns, rows, sampled(columns, rows, 20.0, 14.0, layers, "green"))


def flag_portugal():
    """2:3: green two fifths at the hoist, red the rest; the yellow armillary sphere on the border, half
    the height across, and the shield in it: red rim, white field, blue shields."""
    columns, rows, width, height = 21, 14, 21.0, 14.0
    cx, cy = 8.4, 7.0

    def d(x, y):
        return math.hypot(x - cx, y - cy)
    layers = [
        ("red", lambda x, y: x >= 8.4),
        ("yellow", lambda x, y: d(x, y) <= 3.6),
        ("red", lambda x, y: abs(x - cx) <= 2.0 and -2.4 <= y - cy <= 2.0),
        ("white", lambda x, y: abs(x - cx) <= 1.2 and -1.5 <= y - cy <= 1.2),
        ("blue", lambda x, y: abs(x - cx) <= 0.5 and abs(y - cy) <= 0.5),
    ]
    return wall("Flag_Portuga", columns, rows, sampled(columns, rows, width, height, layers, "darkgreen"))


def flag_uk():
    """1:2 on the 60 x 30 sheet: the red cross 6 wide on a white one 10 wide; the white saltire 6 wide with
    the red saltire 2 wide beside each diagonal, turned clockwise (the broad white uppermost at the hoist)."""
    columns, rows, width, height = 24, 12, 60.0, 30.0
    cx, cy = 30.0, 15.0
    half = math.hypot(30.0, 15.0)

    def diagonal(x, y):
        """(distance to the nearer diagonal, the side of it the red stripe takes) in flag units."""
        dx, dy = x - cx, y - cy
        # Normals of the two diagonals; each quadrant's red lies on the clockwise side of its diagonal.
        if dx * dy >= 0:   # lower hoist and upper fly: the rising diagonal
            n = (-15.0 / half, 30.0 / half)
        else:              # upper hoist and lower fly: the falling diagonal
            n = (15.0 / half, 30.0 / half)
        s = dx * n[0] + dy * n[1]
        # Clockwise: in the upper hoist the red is below the diagonal, in the upper fly above it... which
        # comes to the side facing away from the centre's clockwise sweep.
        quadrant_sign = {(False, True): -1, (True, True): 1, (True, False): 1, (False, False): -1}[(dx >= 0, dy >= 0)]
        return abs(s), s * quadrant_sign
    layers = [
        ("white", lambda x, y: diagonal(x, y)[0] <= 3.0),
        ("red", lambda x, y: diagonal(x, y)[0] <= 3.0 and 0 <= diagonal(x, y)[1] <= 2.0),
        ("white", lambda x, y: abs(x - cx) <= 5.0 or abs(y - cy) <= 5.0),
        ("red", lambda x, y: abs(x - cx) <= 3.0 or abs(y - cy) <= 3.0),
    ]
    return wall("Flag_UK", columns, rows, sampled(columns, rows, width, height, layers, "navy", samples=6))


ALL = [flag_brazil, flag_england, flag_france, flag_norway, flag_portugal, flag_sweden, flag_switzerland,
       flag_uk, flag_usa, flag_vietnam]
