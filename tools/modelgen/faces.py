"""Emoji faces as pictures in face units: (u, v) from -1 to 1 across the face, v up. Each face is a list of
(colour, inside(u, v)) layers drawn in order over the skin, painted on the front of a sphere or a tile."""

from . import shapes as s


def eye(cx, cy, rx=0.11, ry=0.2, colour="darkbrown"):
    return (colour, lambda u, v: s.ellipse(u, v, cx, cy, rx, ry))


def eyes(y=0.22, dx=0.33, rx=0.12, ry=0.22, colour="darkbrown"):
    return [eye(-dx, y, rx, ry, colour), eye(dx, y, rx, ry, colour)]


def smile(y=-0.05, radius=0.55, width=0.16, a0=210, a1=330, colour="darkbrown"):
    return (colour, lambda u, v: s.arc(u, v, 0.0, y, radius, width, a0, a1))


def frown(y=-0.75, radius=0.42, width=0.15, colour="darkbrown"):
    return (colour, lambda u, v: s.arc(u, v, 0.0, y, radius, width, 40, 140))


def open_mouth(y=-0.05, radius=0.6, colour="darkbrown", teeth="white", tongue=None):
    """The lower half of a disc: a laughing mouth, with a band of teeth along its top."""
    layers = [(colour, lambda u, v: v <= y - 0.08 and s.ellipse(u, v, 0.0, y - 0.08, radius, radius * 0.82))]
    if teeth:
        layers.append((teeth, lambda u, v: y - 0.3 <= v <= y - 0.08 and s.ellipse(u, v, 0.0, y - 0.08, radius * 0.86,
                                                                                     radius)))
    if tongue:
        layers.append((tongue, lambda u, v: v <= y - 0.08 and s.ellipse(u, v, 0.0, y - 0.08 - radius * 0.82,
                                                                          radius * 0.5, radius * 0.42)))
    return layers


def brows(y=0.55, inner=0.1, outer=0.55, tilt=0.18, width=0.12, colour="darkbrown"):
    """Eyebrows; a positive tilt lowers the inner ends (an angry look)."""
    return [(colour, lambda u, v, sx=sx: s.segment(u, v, sx * inner, y - tilt, sx * outer, y + tilt, width))
            for sx in (-1, 1)]


def heart_eyes(y=0.2, dx=0.36, size=0.2, colour="red"):
    return [(colour, lambda u, v, cx=cx: s.heart(u, v, cx, y, size)) for cx in (-dx, dx)]


def paint(layers, skin):
    """The face as one function (u, v) -> colour, for the painters."""
    def colour_at(u, v):
        c = skin
        for colour, inside in layers:
            if inside(u, v):
                c = colour
        return c
    return colour_at


def sampled(face, u, v, cell, samples=3):
    """The colour covering most of a cell `cell` face units wide around (u, v); features win ties with the
    skin, so thin strokes survive a coarse grid."""
    votes = {}
    for i in range(samples):
        for j in range(samples):
            c = face(u + ((i + 0.5) / samples - 0.5) * cell, v + ((j + 0.5) / samples - 0.5) * cell)
            votes[c] = votes.get(c, 0) + 1
    centre = face(u, v)
    return max(votes, key=lambda c: (votes[c], c == centre))
