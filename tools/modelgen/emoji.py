"""The ball emoji: spheres (or their own shapes: heart, gift, poop, robot) with the face painted on the front
half; and the brick heart, a tile three bricks deep with a darker rim. The brick faces are pixel pictures,
text grids in tools/models/src/."""

from . import faces as f
from . import shapes as s
from .voxels import Voxels

BALL_RADIUS = 9.0
TILE_RADIUS = 7.5


# --- ball emoji -------------------------------------------------------------------------------------------
def sphere_face(name, skin, layers, radius=BALL_RADIUS):
    m = Voxels(name, "Ball")
    n = int(radius)
    m.fill(lambda x, y, z: s.sphere(x, y, z, 0, 0, 0, radius), skin, ((-n, n), (-n, n), (-n, n)))
    # Two balls deep under the face, so that the gaps between balls show the face, not the inside.
    m.hollow(thickness=lambda x, y, z: 2 if z >= 3 else 1)
    face = f.paint(layers, skin)
    m.paint(lambda x, y, z, c: f.sampled(face, x / radius, y / radius, 1 / radius) if z > 0 else None)
    return m


def emoji_angry():
    """Pouting face: red, frowning brows pulled down to the middle, a tight frown."""
    layers = f.eyes(y=-0.04, dx=0.33, rx=0.17, ry=0.21, colour="black") + \
        f.brows(y=0.5, inner=0.12, outer=0.66, tilt=0.13, width=0.17, colour="black") + \
        [f.frown(y=-0.84, radius=0.42, width=0.19, colour="black")]
    m = sphere_face("Emoji_angry", "red", layers)
    # The flush fades to orange at the chin.
    m.paint(lambda x, y, z, c: "orange" if c == "red" and y <= -6 else None)
    return m


def emoji_heart_eyes():
    layers = f.heart_eyes(y=0.24, dx=0.38, size=0.29) + f.open_mouth(y=-0.15, radius=0.62)
    return sphere_face("Emoji_eyes_heart", "yellow", layers)


def emoji_demon():
    """Smiling devil: purple, wicked brows, a wide grin and two horns."""
    layers = f.eyes(y=0.0, dx=0.33, rx=0.17, ry=0.21, colour="black") + \
        f.brows(y=0.52, inner=0.12, outer=0.64, tilt=0.13, width=0.17, colour="black") + \
        [f.smile(y=-0.05, radius=0.62, width=0.19, a0=200, a1=340, colour="black")]
    m = sphere_face("Emoji_Demon", "purple", layers)
    for sx in (-1, 1):
        # A horn leans out and up from the top of the head.
        path = [(sx * 4.5, 6.0, 1.0), (sx * 6.2, 9.5, 1.0), (sx * 6.8, 12.5, 1.0)]
        m.fill(lambda x, y, z, path=path: y >= 6 and s.tube(x, y, z, path, lambda t: 2.4 * (1 - t) + 0.5),
               "purple", ((-12, 12), (6, 14), (-3, 5)))
    m.hollow()
    return m


def emoji_head_bandage():
    """Face with a bandage round the head, a plaster on the forehead and a sad mouth."""
    layers = f.eyes(y=-0.04, dx=0.33, rx=0.17, ry=0.22) + [f.frown(y=-0.86, radius=0.4, width=0.19)]
    m = sphere_face("Emoji_HeadBandage", "yellow", layers)
    # The bandage: a band round the sphere, tilted a little.
    m.paint(lambda x, y, z, c: "white" if 2.6 <= y + 0.08 * x <= 6.4 else None)
    # A fold of the bandage, and a plaster crossed on the forehead above it.
    m.paint(lambda x, y, z, c: "grey" if c == "white" and z > 0 and abs(y + 0.08 * x - 4.5) < 0.5 and x > 1 else None)
    m.paint(lambda x, y, z, c: "lightpink" if z > 0 and 6.5 < y and (s.segment(x, y, -5.5, 9.0, -1.5, 6.8, 1.5) or
                                                                     s.segment(x, y, -5.5, 6.8, -1.5, 9.0, 1.5)) else None)
    return m


def emoji_mask():
    """Face with a white medical mask over mouth and nose, its straps running to the ears."""
    layers = f.eyes(y=0.26, dx=0.33, rx=0.16, ry=0.2) + \
        f.brows(y=0.58, inner=0.15, outer=0.54, tilt=-0.05, width=0.14)
    m = sphere_face("Emoji_mask", "yellow", layers)

    def mask(x, y, z, c):
        u, v = x / BALL_RADIUS, y / BALL_RADIUS
        if z > 0 and abs(u) <= 0.62 and -0.8 <= v <= 0.0 + 0.08 * (1 - u * u):
            return "grey" if abs(v + 0.42) < 0.06 and abs(u) < 0.5 else "white"
        if abs(u) > 0.62 and z > -4 and abs(v + 0.25 - 0.25 * (abs(u) - 0.62)) < 0.06:
            return "white"
        return None
    m.paint(mask)
    return m


def emoji_heart():
    """A plump red heart with a light shine at its upper left."""
    m = Voxels("Emoji_heart", "Ball")
    def inside(x, y, z):
        a, v, d = x / 7.4, (y + 1.0) / 8.6, z / 7.4
        return (a * a + 2.25 * d * d + v * v - 1) ** 3 - a * a * v ** 3 - 0.1125 * d * d * v ** 3 <= 0
    m.fill(inside, "red", ((-11, 11), (-11, 11), (-6, 6)))
    m.hollow()
    m.paint(lambda x, y, z, c: "lightpink" if z > 1 and s.ellipse(x, y, -4.5, 4.0, 1.6, 1.1) else None)
    return m


def emoji_gift():
    """A wrapped present: red box, lid a size wider, a gold ribbon on every side and a bow on top."""
    m = Voxels("Emoji_boxgiftv2", "Ball")
    m.fill(lambda x, y, z: True, "red", ((-6, 6), (0, 9), (-6, 6)))
    m.fill(lambda x, y, z: True, "red", ((-7, 7), (10, 12), (-7, 7)))
    m.hollow()
    m.paint(lambda x, y, z, c: "gold" if abs(x) <= 1 or abs(z) <= 1 else None)
    m.paint(lambda x, y, z, c: "darkred" if c == "red" and y == 10 else None)
    for sx in (-1, 1):
        # The bow: two loops leaning out from a knot.
        m.fill(lambda x, y, z, sx=sx: s.ellipsoid(x, y, z, sx * 3.2, 15.0, 0, 2.9, 2.4, 1.3) and
               not s.ellipsoid(x, y, z, sx * 3.2, 15.0, 0, 1.4, 1.1, 3.0), "gold", ((-7, 7), (13, 18), (-2, 2)))
    m.fill(lambda x, y, z: s.sphere(x, y, z, 0, 14, 0, 1.3), "gold", ((-2, 2), (13, 16), (-2, 2)))
    return m


def emoji_poop():
    """The smiling swirl: three brown tiers and a curled tip, with eyes and a big smile."""
    m = Voxels("Emoji_Poop", "Ball")
    tiers = [(0.0, 9.0, 3.6), (5.2, 7.2, 3.2), (9.6, 5.0, 2.8)]
    for y0, r, h in tiers:
        m.fill(lambda x, y, z, y0=y0, r=r, h=h: s.ellipsoid(x, y, z, 0, y0 + h, 0, r, h, r * 0.85), "brown",
               ((-10, 10), (0, 16), (-9, 9)))
    m.fill(lambda x, y, z: s.tube(x, y, z, [(0, 14, 0), (1.2, 16.5, 0), (2.6, 17.5, 0)], lambda t: 2.2 - 1.4 * t),
           "brown", ((-3, 5), (13, 19), (-3, 3)))
    m.hollow()
    # Darker grooves between the tiers.
    m.paint(lambda x, y, z, c: "darkbrown" if y in (5, 10) and abs(x) > 2 else None)

    def face(x, y, z, c):
        if z <= 0:
            return None
        for ex in (-3.0, 3.0):
            if s.ellipse(x, y, ex, 7.6, 1.7, 1.7):
                return "black" if s.ellipse(x, y, ex + 0.3 * (1 if ex < 0 else -1), 7.4, 0.7, 0.8) else "white"
        if y <= 3.6 and s.ellipse(x, y, 0, 3.6, 4.0, 2.4):
            return "white" if y >= 2.8 else "darkbrown"
        return None
    m.paint(face)
    return m


def emoji_robot():
    """Robot head: a grey box with round blue eyes, a grille mouth, ear bolts and an antenna with a red
    light."""
    m = Voxels("Emoji_Robot", "Ball")
    m.fill(lambda x, y, z: not (abs(x) == 7 and (y in (0, 12)) or abs(x) == 7 and abs(z) == 6 or
                                abs(z) == 6 and y in (0, 12)), "grey", ((-7, 7), (0, 12), (-6, 6)))
    m.hollow()

    def face(x, y, z, c):
        if z != 6:
            return None
        if abs(x) <= 5 and 1 <= y <= 11:
            for ex in (-3, 3):
                if s.ellipse(x, y, ex, 7.5, 2.1, 2.1):
                    return "white" if (x - ex, y) == (-1, 8) else "skyblue"
            if abs(x) <= 4 and 2 <= y <= 4:
                return "darkgrey" if x % 2 == 0 else "white"
            return "darkgrey" if abs(x) == 5 or y in (1, 11) else None
        return None
    m.paint(face)
    for sx in (-1, 1):
        m.fill(lambda x, y, z: True, "darkgrey", ((sx * 8, sx * 8), (4, 7), (-1, 1)))
        m.fill(lambda x, y, z: True, "red", ((sx * 9, sx * 9), (5, 6), (0, 0)))
    m.fill(lambda x, y, z: True, "darkgrey", ((0, 0), (13, 15), (0, 0)))
    m.fill(lambda x, y, z: s.sphere(x, y, z, 0, 17, 0, 1.5), "red", ((-2, 2), (16, 19), (-2, 2)))
    return m


# --- brick emoji ------------------------------------------------------------------------------------------
def tile_face(name, skin, layers, rim="gold", radius=TILE_RADIUS, shape=None):
    """A round tile: two full layers and a smaller back layer; the front shows the face, the outline the
    rim colour. `shape(u, v)` replaces the round outline."""
    m = Voxels(name, "Brick")
    n = int(radius) + 1
    outline = shape or (lambda u, v: u * u + v * v <= 1.0)
    face = f.paint(layers, skin)
    for x in range(-n, n + 1):
        for y in range(-n, n + 1):
            u, v = x / radius, y / radius
            if not outline(u, v):
                continue
            edge = not all(outline((x + dx) / radius, (y + dy) / radius)
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            front = rim if edge and rim else f.sampled(face, u, v, 1 / radius)
            m.set(x, y, 0, front)
            m.set(x, y, -1, rim if edge and rim else skin)
            inner = all(outline((x + dx) / radius, (y + dy) / radius)
                        for dx in (-1, 0, 1) for dy in (-1, 0, 1))
            if inner:
                m.set(x, y, -2, skin)
    return m


def brick_heart():
    """A red heart tile with a shine."""
    layers = [("lightpink", lambda u, v: s.ellipse(u, v, -0.45, 0.35, 0.16, 0.1))]
    return tile_face("brick_emoji_heart", "red", layers, rim="darkred", radius=8.0,
                     shape=lambda u, v: s.heart(u, v * 0.84, 0.0, 0.0, 0.92))


BALLS = [emoji_angry, emoji_gift, emoji_demon, emoji_heart_eyes, emoji_head_bandage, emoji_heart, emoji_mask,
         emoji_poop, emoji_robot]
BRICKS = [brick_heart]
ALL = BALLS + BRICKS
