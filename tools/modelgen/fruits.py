"""The fruits, in balls: solids of revolution, tubes along curves and cut halves, hollowed to their shell.
Each stands upright, no wider than it is tall."""
import math

from . import shapes as s
from .voxels import Voxels

BOX = ((-12, 12), (0, 30), (-12, 12))


def leaf(m, x0, y0, length, angle, colour="green", width=1.3):
    """A flat leaf from (x0, y0) leaning `angle` degrees from upright towards +x, one ball thick."""
    a = math.radians(angle)
    tip = (x0 + length * math.sin(a), y0 + length * math.cos(a))
    mid = ((x0 + tip[0]) / 2, (y0 + tip[1]) / 2)

    def inside(x, y, z):
        if abs(z) > 0.6:
            return False
        # Distance across the leaf shrinks towards both ends.
        vx, vy = tip[0] - x0, tip[1] - y0
        t = ((x - x0) * vx + (y - y0) * vy) / (length * length)
        if not 0.0 <= t <= 1.0:
            return False
        across = abs((x - x0) * vy - (y - y0) * vx) / length
        return across <= width * math.sin(math.pi * t) + 0.2
    m.fill(inside, colour, ((int(min(x0, tip[0])) - 3, int(max(x0, tip[0])) + 3),
                            (int(min(y0, tip[1])) - 3, int(max(y0, tip[1])) + 3), (-1, 1)))
    return mid


def fruit_apple():
    """A red apple, dimpled at the top, a brown stalk and a green leaf."""
    m = Voxels("Fruit_Apple", "Ball")

    def radius(y):
        t = (y - 7.8) / 8.2
        if abs(t) > 1:
            return None
        return 8.6 * math.sqrt(1 - t * t) * (1.0 + 0.06 * t)
    m.fill(lambda x, y, z: s.revolved(x, y, z, 0, 0, radius), "red", BOX)
    m.carve(lambda x, y, z: y >= 14.5 and x * x + z * z <= 6.5, BOX)
    m.carve(lambda x, y, z: y <= 0 and x * x + z * z <= 5, BOX)
    m.hollow()
    m.fill(lambda x, y, z: s.tube(x, y, z, [(0, 13.5, 0), (0.4, 16.5, 0), (1.2, 18.5, 0)], lambda t: 0.7), "brown",
           ((-2, 3), (13, 19), (-1, 1)))
    leaf(m, 1.0, 16.5, 6.0, 60, "green", 1.6)
    return m


def fruit_orange():
    """A round orange with a dimpled skin, a stem and two leaves."""
    m = Voxels("Fruit_Orange", "Ball")
    m.fill(lambda x, y, z: s.sphere(x, y, z, 0, 8.5, 0, 8.6), "orange", BOX)
    m.hollow()
    m.paint(lambda x, y, z, c: "gold" if (x * 3 + y * 5 + z * 7) % 11 == 0 and z > 0 else None)
    m.fill(lambda x, y, z: x == 0 and z == 0, "brown", ((0, 0), (17, 18), (0, 0)))
    leaf(m, 0.0, 17.5, 6.0, 55, "green", 1.7)
    leaf(m, 0.0, 17.5, 4.5, -50, "darkgreen", 1.3)
    return m


def fruit_lemon():
    """A lemon lying on the diagonal: an oval drawn out to a point at each end, gold at the points, a leaf at
    the stalk."""
    m = Voxels("Fruit_Lemon", "Ball")
    a = math.radians(40)
    axis = (math.cos(a), math.sin(a))
    half = 9.5
    ends = [(-half * axis[0], 9 - half * axis[1], 0.0), (half * axis[0], 9 + half * axis[1], 0.0)]

    def radius(t):
        # Full in the middle, drawn out to the two points.
        return 0.7 + 5.8 * math.sin(math.pi * t) ** 0.75
    m.fill(lambda x, y, z: s.tube(x, y, z, ends, radius), "yellow", ((-11, 11), (-2, 20), (-7, 7)))
    m.hollow()
    m.paint(lambda x, y, z, c: "gold" if min(math.dist((x, y, z), e) for e in ends) < 2.6 else None)
    leaf(m, ends[1][0] - 0.5, ends[1][1] + 0.5, 5.0, -30, "green", 1.5)
    return m


def fruit_strawberry():
    """A red strawberry, point down, dotted with yellow seeds, a green crown of sepals and a stem."""
    m = Voxels("Fruit_Strawberry", "Ball")

    def radius(y):
        if y < 0 or y > 15:
            return None
        if y > 12.5:
            return 7.6 * math.sqrt(max(0.0, 1 - ((y - 12.5) / 2.8) ** 2))
        return 1.2 + 6.4 * math.sin(math.pi / 2 * y / 12.5) ** 0.8
    m.fill(lambda x, y, z: s.revolved(x, y, z, 0, 0, radius), "red", BOX)
    m.hollow()
    m.paint(lambda x, y, z, c: "yellow" if y % 2 == 0 and (x + z + y) % 4 == 0 and 1 < y < 12 else None)
    # Sepals: five green points lying over the shoulder from the top.
    m.paint(lambda x, y, z, c: "green" if y >= 15 or y >= 11 and any(
        s.segment(x, z, 0, 0, 7.5 * math.cos(a), 7.5 * math.sin(a), 2.4) and y >= 11 + 0.4 * (7.5 - math.hypot(x, z)) ** 0
        and y >= 15 - 0.55 * math.hypot(x, z) for a in [math.radians(-90 + k * 72) for k in range(5)]) else None)
    m.fill(lambda x, y, z: s.tube(x, y, z, [(0, 15, 0), (0.6, 18.5, 0)], lambda t: 0.7), "green", ((-1, 2), (15, 19), (-1, 1)))
    return m


def fruit_pineapple():
    """A pineapple: a gold oval body criss-crossed by brown diamonds, under a tall crown of green leaves."""
    m = Voxels("Fruit_Pinapple", "Ball")
    m.fill(lambda x, y, z: s.ellipsoid(x, y, z, 0, 8.0, 0, 6.4, 8.4, 6.4), "gold", BOX)
    m.hollow()
    m.paint(lambda x, y, z, c: "brown" if (y + x) % 5 == 0 or (y - x) % 5 == 0 else None)
    for k, (angle, length, colour) in enumerate(((0, 10, "green"), (-25, 8.5, "darkgreen"), (25, 8.5, "darkgreen"),
                                                  (-50, 6.5, "green"), (50, 6.5, "green"))):
        a = math.radians(angle)
        top = (6.5 + length) if angle == 0 else 6.5 + length * math.cos(a)
        path = [(0, 15.5, 0), (length * math.sin(a) * 0.5, 15.5 + length * math.cos(a) * 0.55, 0.0),
                (length * math.sin(a), 15.5 + length * math.cos(a), 0.0)]
        m.fill(lambda x, y, z, path=path: y >= 15 and s.tube(x, y, z, path, lambda t: 1.4 * (1 - t) + 0.45), colour,
               ((-10, 10), (15, int(top) + 12), (-2, 2)))
    return m


def fruit_banana():
    """A ripe banana curving upwards, brown at its tips."""
    m = Voxels("Fruit_Banana", "Ball")
    points = []
    for i in range(13):
        a = math.radians(-55 + i * 110 / 12)
        x, y = -9.0 + 13.0 * math.cos(a), 10.0 + 13.0 * math.sin(a)
        # A small lean makes it read as a banana rather than a bracket.
        lean = math.radians(18)
        points.append((x * math.cos(lean) - (y - 10) * math.sin(lean), 10 + x * math.sin(lean) + (y - 10) * math.cos(lean), 0.0))

    def radius(t):
        return 0.6 + 1.9 * math.sin(math.pi * min(1.0, max(0.0, t))) ** 0.5
    m.fill(lambda x, y, z: s.tube(x, y, z, points, radius), "yellow", ((-14, 14), (-6, 26), (-4, 4)))
    # The stalk carries on past the top end.
    top, before = points[-1], points[-2]
    stalk = [top, (2 * top[0] - before[0], 2 * top[1] - before[1], 0.0)]
    m.fill(lambda x, y, z: s.tube(x, y, z, stalk, lambda t: 0.8), "darkbrown", ((-14, 14), (-6, 28), (-1, 1)))
    m.hollow()
    m.paint(lambda x, y, z, c: "darkbrown" if math.dist((x, y, z), points[0]) < 1.3 else None)
    m.paint(lambda x, y, z, c: "gold" if c == "yellow" and min(math.dist((x, y, z), e) for e in (points[1], top)) < 2.2
            else None)
    m.paint(lambda x, y, z, c: "gold" if c == "yellow" and z == 0 and (x - points[6][0]) < -1.5 and
            abs(y - points[6][1]) < 5 else None)
    return m


def fruit_chili():
    """A red chili pepper, thick at the stalk and curling to a point, under a green cap and stalk."""
    m = Voxels("Fruit_Chili", "Ball")
    points = [(0.0, 17.0, 0.0), (1.2, 13.0, 0.0), (1.6, 9.0, 0.0), (0.6, 5.0, 0.0), (-1.8, 2.0, 0.0), (-5.0, 0.6, 0.0),
              (-7.0, 1.5, 0.0)]

    def radius(t):
        return 3.4 * (1 - t) ** 0.7 + 0.5
    m.fill(lambda x, y, z: s.tube(x, y, z, points, radius), "red", ((-9, 6), (-1, 21), (-5, 5)))
    m.hollow()
    m.paint(lambda x, y, z, c: "darkred" if z < 0 and x < -1 else None)
    m.fill(lambda x, y, z: y >= 17 and s.sphere(x, y, z, 0, 17.0, 0, 3.4) and y <= 18.5, "green", ((-4, 4), (17, 19), (-4, 4)))
    m.fill(lambda x, y, z: s.tube(x, y, z, [(0, 18, 0), (0.5, 20.5, 0), (2.5, 22.0, 0)], lambda t: 0.7), "green",
           ((-1, 4), (18, 23), (-1, 1)))
    return m


def fruit_avocado():
    """Half an avocado, cut face forward: dark green skin, pale flesh with a darker edge, a brown stone."""
    m = Voxels("Fruit_Avocado", "Ball")

    def outline(x, y):
        return s.ellipse(x, y, 0, 6.8, 7.2, 6.8) or s.ellipse(x, y, 0, 14.0, 4.6, 5.2) or \
            (6.8 <= y <= 14 and abs(x) <= 4.6 + 2.6 * (14 - y) / 7.2)

    def inside(x, y, z):
        if not outline(x, y):
            return False
        # The back is rounded: a cell is kept while it lies within the half-shell behind the cut.
        depth = 4.8 * math.sqrt(max(0.0, 1 - (x / 7.6) ** 2))
        return -depth <= z <= 0
    m.fill(inside, "darkgreen", ((-8, 8), (-1, 20), (-5, 0)))
    m.hollow()

    def cut(x, y, z, c):
        if z != 0:
            return None
        edge = not all(outline(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        if edge:
            return "darkgreen"
        near_edge = not all(outline(x + dx, y + dy) for dx in (-2, 0, 2) for dy in (-2, 0, 2))
        return "green" if near_edge else "lightgreen"
    m.paint(cut)
    m.fill(lambda x, y, z: s.sphere(x, y, z, 0, 6.5, 0, 3.0) and z >= 0, "brown", ((-4, 4), (2, 10), (0, 4)))
    return m


def fruit_watermelon():
    """A slice of watermelon, point up: red flesh with black seeds, a pale band and the green rind."""
    m = Voxels("Fruit_Watermelon", "Ball")
    cx, cy, r = 0.0, 19.0, 19.5
    half = math.radians(30)

    def polar(x, y):
        return math.hypot(x - cx, y - cy), math.atan2(x - cx, cy - y)

    def inside(x, y, z):
        d, a = polar(x, y)
        return d <= r and abs(a) <= half and abs(z) <= 1.6
    m.fill(inside, "red", ((-11, 11), (-1, 20), (-2, 2)))
    m.hollow()

    def colour(x, y, z, c):
        d, a = polar(x, y)
        if d > r - 1.0:
            return "darkgreen"
        if d > r - 2.0:
            return "green"
        if d > r - 3.0:
            return "white"
        seed = (round(d) in (8, 12, 15)) and abs(round(math.degrees(a)) % 12) <= 1 and abs(z) >= 1
        return "black" if seed else None
    m.paint(colour)
    return m


ALL = [fruit_apple, fruit_avocado, fruit_banana, fruit_chili, fruit_lemon, fruit_orange, fruit_pineapple,
       fruit_strawberry, fruit_watermelon]
