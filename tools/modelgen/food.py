"""The brick food: stacks turned about the vertical (pancakes, burger), round tiles (fried egg, sushi roll),
a pizza slice, a cheese wedge, and tubes along a curve (croissant, hot dog)."""
import math

from . import shapes as s
from .voxels import Voxels

BOX = ((-12, 12), (0, 30), (-12, 12))


def brickfood_cheese():
    """A wedge of cheese standing on its thick end, its holes showing on every face."""
    m = Voxels("brickfood_CHEESE", "Brick")
    m.fill(lambda x, y, z: y <= 15 - (x + 6) * 0.6, "yellow", ((-6, 6), (0, 15), (-3, 3)))
    holes = [(-3, 9, 3, 1.6), (2, 4, 3, 1.9), (-2, 2, 3, 1.2), (3, 9, -3, 1.4), (-6, 6, 0, 1.5), (0, 11, 3, 1.1),
             (6, 3, -1, 1.5), (-1, 6, -3, 1.3)]
    m.paint(lambda x, y, z, c: "gold" if any(math.dist((x, y, z), h[:3]) <= h[3] for h in holes) else None)
    m.carve(lambda x, y, z: any(math.dist((x, y, z), h[:3]) <= h[3] - 0.9 for h in holes), ((-6, 6), (0, 15), (-3, 3)))
    m.hollow()
    return m


def brickfood_egg():
    """A fried egg: a wavy white round with a domed yolk."""
    m = Voxels("brickfood_EGG", "Brick")

    def white(x, y):
        a = math.atan2(y, x)
        return math.hypot(x, y * 0.92) <= 7.4 + 0.7 * math.sin(3 * a + 0.5) + 0.4 * math.cos(5 * a)
    for x in range(-9, 10):
        for y in range(-9, 10):
            if white(x, y):
                m.set(x, y, 0, "white")
                m.set(x, y, -1, "white")
    m.fill(lambda x, y, z: s.ellipsoid(x, y, z, 0.5, 0.5, 0.0, 3.6, 3.6, 2.6) and z >= 1, "gold", ((-4, 5), (-4, 5), (1, 3)))
    m.paint(lambda x, y, z, c: "yellow" if c == "gold" and math.hypot(x - 0.5, y - 0.5) <= 2.6 else None)
    m.paint(lambda x, y, z, c: "white" if c == "gold" and z >= 2 and math.hypot(x + 0.5, y - 1.5) <= 0.8 else None)
    return m


def brickfood_pizza():
    """A slice of pizza, point down: a golden crust at the top, melted cheese, pepperoni, olives, basil."""
    m = Voxels("brickfood_fizza", "Brick")
    top = 17

    def slice_(x, y):
        return y >= 0 and abs(x) <= 0.5 + 7.2 * y / top and y <= top
    pepperoni = [(-3, 12), (2.5, 13), (0, 7.5), (-1, 3), (4, 9)]
    olives = [(-4.5, 15), (1, 10.5), (-2, 9), (2, 4)]
    for x in range(-8, 9):
        for y in range(0, top + 2):
            inside = slice_(x, y)
            crust = y >= top - 1 and abs(x) <= 8
            if not (inside or crust):
                continue
            for z in (0, -1):
                colour = "gold"
                if crust:
                    colour = "tan"
                elif any(math.hypot(x - px, y - py) <= 1.6 for px, py in pepperoni) and z == 0:
                    colour = "red"
                elif any(math.hypot(x - px, y - py) <= 0.5 for px, py in olives) and z == 0:
                    colour = "black"
                elif z == 0 and (x, y) in ((3, 15), (-5, 11), (-1, 14)):
                    colour = "green"
                elif z == -1:
                    colour = "tan"
                m.set(x, y, z, colour)
            if crust:
                m.set(x, y, 1, "tan")
                m.set(x, y, -2, "tan")
    # Cheese dripping over the sides.
    for (x, y) in ((-3, 5), (4, 6)):
        m.set(x, y, 1, "gold")
    return m


def brickfood_pancake():
    """A stack of pancakes on a plate, a pat of butter on top and syrup running down."""
    m = Voxels("brickfood_pancake", "Brick")
    m.fill(lambda x, y, z: math.hypot(x, z) <= 8.2, "white", ((-9, 9), (0, 0), (-9, 9)))
    for k in range(7):
        y0 = 1 + 2 * k
        m.fill(lambda x, y, z: math.hypot(x, z) <= 6.8, lambda x, y, z, y0=y0: "brown" if y == y0 else "tan",
               ((-7, 7), (y0, y0 + 1), (-7, 7)))
    m.fill(lambda x, y, z: math.hypot(x, z) <= 5.5, "brown", ((-6, 6), (15, 15), (-6, 6)))
    m.fill(lambda x, y, z: True, "cream", ((-1, 1), (16, 17), (-1, 1)))
    m.hollow()
    drips = [(-4, 11), (0, 8), (3, 12), (5, 9), (-6, 13)]
    m.paint(lambda x, y, z, c: "brown" if c == "tan" and y == 14 else None)
    m.paint(lambda x, y, z, c: "darkbrown" if any(abs(x - dx) <= 0.5 and dy <= y <= 14 for dx, dy in drips) and
            z >= 4 and c in ("tan", "brown") else None)
    return m


def brickfood_sushi():
    """A sushi roll seen end on: black nori round white rice, salmon and cucumber in the middle."""
    m = Voxels("brickfood_sushi", "Brick")
    r = 7.5
    for x in range(-8, 9):
        for y in range(-8, 9):
            d = math.hypot(x, y)
            if d > r:
                continue
            for z in range(-4, 1):
                if d > r - 1:
                    colour = "black"
                elif z < 0 and z > -4:
                    colour = "white"
                elif math.hypot(x + 1, y - 0.5) <= 2.4:
                    colour = "orange"
                elif math.hypot(x - 2.2, y + 1.6) <= 1.5:
                    colour = "lightgreen"
                else:
                    colour = "white"
                m.set(x, y + 8, z, colour)
    m.hollow()
    return m


def brickfood_croissant():
    """A croissant: a plump crescent of golden segments, thick in the middle and tapering to its horns,
    lying on the diagonal."""
    m = Voxels("brickfood_croissant", "Brick")
    points = []
    for i in range(17):
        a = math.radians(200 - i * 220 / 16)
        x, y = 7.0 * math.cos(a), 7.0 * math.sin(a)
        tilt = math.radians(35)
        points.append((x * math.cos(tilt) - y * math.sin(tilt), x * math.sin(tilt) + y * math.cos(tilt), 0.0))

    def radius(t):
        return 1.0 + 2.6 * math.sin(math.pi * t) ** 0.9

    def colour(x, y, z):
        best, along = None, 0.0
        for i, p in enumerate(points):
            d = math.dist((x, y, z), p)
            if best is None or d < best:
                best, along = d, i / (len(points) - 1)
        return "tan" if int(along * 7) % 2 == 0 else "gold"
    m.fill(lambda x, y, z: s.tube(x, y, z, points, radius), colour, ((-11, 11), (-11, 11), (-4, 4)))
    m.hollow()
    (_, _), (y0, _), _ = m.bounds()
    m.cells = {(x, y - y0, z): c for (x, y, z), c in m.cells.items()}
    return m


def brickfood_burger():
    """A burger: bun, patty, melting cheese, tomato, wavy lettuce and a sesame-topped bun."""
    m = Voxels("brickfood_buger", "Brick")
    m.fill(lambda x, y, z: math.hypot(x, z) <= 6.8, "tan", ((-7, 7), (0, 2), (-7, 7)))
    m.fill(lambda x, y, z: math.hypot(x, z) <= 7.2, "darkbrown", ((-8, 8), (3, 5), (-8, 8)))
    m.fill(lambda x, y, z: abs(x) <= 6 and abs(z) <= 6, "gold", ((-6, 6), (6, 6), (-6, 6)))
    for cx, cz in ((-6, 6), (6, 6), (6, -6), (-6, -6)):
        m.set(cx + (1 if cx > 0 else -1), 5, cz, "gold")
    m.fill(lambda x, y, z: math.hypot(x, z) <= 6.6, "red", ((-7, 7), (7, 7), (-7, 7)))
    m.fill(lambda x, y, z: math.hypot(x, z) <= 7.0 + 0.8 * math.sin(3 * math.atan2(z, x)), "green",
           ((-8, 8), (8, 8), (-8, 8)))
    m.fill(lambda x, y, z: s.ellipsoid(x, y, z, 0, 9, 0, 7.0, 6.5, 7.0) and y >= 9, "tan", ((-7, 7), (9, 16), (-7, 7)))
    m.hollow()
    m.paint(lambda x, y, z, c: "cream" if c == "tan" and y >= 11 and (x * 3 + z * 5 + y * 2) % 7 == 0 else None)
    return m


def brickfood_hotdog():
    """A hot dog on the diagonal: a split bun, the sausage showing past both ends, a zigzag of mustard."""
    m = Voxels("brickfood_hotdog", "Brick")
    a, b = (-5.0, 3.0, 0.0), (5.0, 14.0, 0.0)
    m.fill(lambda x, y, z: s.tube(x, y, z, [a, b], lambda t: 2.8) and z <= 1, "tan", ((-10, 10), (-2, 19), (-4, 2)))
    ext = 1.7
    d = (b[0] - a[0], b[1] - a[1])
    length = math.hypot(*d)
    u = (d[0] / length, d[1] / length)
    sa = (a[0] - u[0] * ext, a[1] - u[1] * ext, 1.2)
    sb = (b[0] + u[0] * ext, b[1] + u[1] * ext, 1.2)
    m.fill(lambda x, y, z: s.tube(x, y, z, [sa, sb], lambda t: 1.8), "darkred", ((-10, 10), (-2, 19), (-2, 4)))
    m.hollow()

    def mustard(x, y, z, c):
        if c != "darkred" or z < 2:
            return None
        t = ((x - a[0]) * u[0] + (y - a[1]) * u[1])
        across = (x - a[0]) * -u[1] + (y - a[1]) * u[0]
        wave = 1.0 * math.sin(t * 1.3)
        return "yellow" if 0.5 < t < length - 0.5 and abs(across - wave) <= 0.5 else None
    m.paint(mustard)
    (_, _), (y0, _), _ = m.bounds()
    m.cells = {(x, y - y0, z): c for (x, y, z), c in m.cells.items()}
    return m


ALL = [brickfood_burger, brickfood_cheese, brickfood_croissant, brickfood_egg, brickfood_hotdog, brickfood_pancake,
       brickfood_pizza, brickfood_sushi]
