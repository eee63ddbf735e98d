"""The brick vehicles: toy cars, a bicycle and a motorbike with riders, a helicopter, an airliner seen from
above, a steamship, a rocket and an ambulance."""
import math

from . import kit
from . import shapes as s
from .traffic import car, motorbike
from .voxels import Voxels


def brick_carred():
    """A red sports car: white racing stripes and a tall rear wing."""
    m = car("brick_carred", "Brick", "red", cabin=(-4, 6), cabin_top=15, lean=1)
    m.paint(lambda x, y, z, c: "white" if c == "red" and y in (5, 6) and abs(z) == 4 else None)
    kit.box(m, -7, -6, 8, 9, 0, 0, "black")
    kit.box(m, -7, -5, 10, 10, -4, 4, "black")
    m.set(7, 7, 0, "darkgrey")
    return m


def brick_cargreen():
    """A green off-roader: an upright cabin, a roof rack and the spare wheel on its tail."""
    m = car("brick_cargreen", "Brick", "green", roof="darkgreen", length=13, cabin=(-5, 3), cabin_top=14, lean=4,
            tail="orange")
    kit.box(m, -4, 2, 15, 15, -3, 3, "darkgrey")
    kit.box(m, -4, 2, 16, 16, -3, -3, "darkgrey")
    kit.box(m, -4, 2, 16, 16, 3, 3, "darkgrey")
    m.fill(lambda x, y, z: math.hypot(y - 6, z) <= 2.4, lambda x, y, z: "grey" if math.hypot(y - 6, z) <= 1 else "black",
           ((-7, -7), (3, 9), (-3, 3)))
    return m


def brick_carskin():
    """A beetle in tan: a rounded body on big round wings over the wheels, the domed cabin set back with
    its windows, round lamps on the front wings and grey bumpers."""
    m = Voxels("brick_carskin", "Brick")
    box = ((-8, 8), (2, 16), (-6, 6))
    m.fill(lambda x, y, z: y >= 3 and s.ellipsoid(x, y, z, 0, 4.5, 0, 7.6, 3.6, 4.2), "tan", box)
    m.fill(lambda x, y, z: y >= 6 and s.ellipsoid(x, y, z, -0.8, 6.0, 0, 5.2, 9.4, 3.7), "tan", box)
    for wx in (-4.7, 4.7):
        m.fill(lambda x, y, z, wx=wx: y >= 3 and s.ellipsoid(x, y, z, wx, 4.2, 0, 3.0, 3.2, 4.9), "tan", box)

    def windows(x, y, z, c):
        side = abs(z) >= 3 and 8 <= y <= 12 and -4 <= x <= 3 and x != 0
        front = x >= 2 and 8 <= y <= 12 and abs(z) <= 2
        back = x <= -4 and 9 <= y <= 12 and abs(z) <= 2
        return "skyblue" if side or front or back else None
    m.paint(windows)
    m.hollow()
    for wx in (-4.7, 4.7):
        for z0, z1 in ((4, 5), (-5, -4)):
            kit.wheel(m, wx, 2.6, z0, z1, 2.6, hub="cream")
    for z in (-3, 3):
        m.set(7, 6, z, "cream")
        m.set(-7, 6, z, "red")
    for z in range(-3, 4):
        m.set(7, 3, z, "grey")
        m.set(-7, 3, z, "grey")
    return m


def brick_vehicle():
    """An ambulance: a tall white box with a red cross and stripe, blue lights on the roof, a windscreen."""
    m = Voxels("brick_vehicle", "Brick")
    kit.box(m, -8, 3, 3, 15, -4, 4, "white")
    kit.box(m, 4, 8, 3, 10, -4, 4, "white", round_corners=1)

    def livery(x, y, z, c):
        if abs(z) == 4 and -6 <= x <= 1 and (abs(x + 2.5) < 1.0 and 7 <= y <= 13 or 9 <= y <= 11 and abs(x + 2.5) < 3.0):
            return "red"
        if abs(z) == 4 and y == 5:
            return "red"
        if (x == 8 and 7 <= y <= 9 and abs(z) <= 3) or (abs(z) == 4 and 5 <= x <= 7 and 7 <= y <= 9):
            return "skyblue"
        if x == 8 and y == 4 and abs(z) == 3:
            return "gold"
        if y == 3:
            return "grey"
        return None
    m.paint(livery)
    m.hollow()
    for z in range(-2, 3):
        m.set(-1, 16, z, "blue" if z % 2 == 0 else "red")
    for wx in (-5, 5):
        for z0, z1 in ((4, 5), (-5, -4)):
            kit.wheel(m, wx, 2.5, z0, z1, 2.5)
    return m


def brick_moto():
    return motorbike("brick_moto", "Brick", "green", "black", "red")


def brick_bike():
    """A bicycle with its rider: thin wheels, a red frame, saddle and bars, a rider in a helmet."""
    m = Voxels("brick_bike", "Brick")
    for wx in (-5.0, 5.0):
        m.fill(lambda x, y, z, wx=wx: 2.6 <= math.hypot(x - wx, y - 3.5) <= 3.6, "black", ((-9, 9), (0, 8), (0, 0)))
        m.set(wx, 3.5, 0, "grey")
    frame = [(-5, 3.5), (-1, 3.5), (3.5, 8), (-2.5, 8), (-1, 3.5)]
    m.fill(lambda x, y, z: s.polyline(x, y, frame, 1.0), "red", ((-6, 5), (3, 9), (0, 0)))
    m.fill(lambda x, y, z: s.polyline(x, y, [(-5, 3.5), (-2.5, 8)], 1.0), "red", ((-6, -1), (3, 9), (0, 0)))
    m.fill(lambda x, y, z: s.polyline(x, y, [(5, 3.5), (3.5, 10)], 1.0), "grey", ((2, 6), (3, 11), (0, 0)))
    kit.box(m, -4, -2, 9, 9, 0, 0, "black")
    kit.box(m, 3, 4, 10, 10, -1, 1, "black")
    # The rider: legs on the pedals, body leaning to the bars, head in a helmet.
    for zs in (-1, 1):
        m.fill(lambda x, y, z: s.polyline(x, y, [(-2.5, 9.5), (0.5, 7.5), (-0.8, 4.2)], 1.3), "blue",
               ((-4, 2), (4, 10), (zs, zs)))
        m.set(-1, 3, zs, "black")
        m.fill(lambda x, y, z: s.polyline(x, y, [(-0.5, 13.0), (3.2, 10.8)], 1.0), "green", ((-1, 4), (10, 14), (zs, zs)))
    m.fill(lambda x, y, z: s.tube(x, y, z, [(-3, 10, 0), (-0.5, 13.5, 0)], lambda t: 1.5), "green",
           ((-5, 2), (8, 15), (-1, 1)))
    m.fill(lambda x, y, z: s.sphere(x, y, z, 0.5, 15.6, 0, 1.8), "cream", ((-2, 3), (14, 18), (-2, 2)))
    m.paint(lambda x, y, z, c: "orange" if c == "cream" and y >= 16 else None)
    return m


def brick_helicopter():
    """A toy helicopter: a round yellow cabin with a big window, a tail boom with its rotor, skids, and the
    main rotor on a tall mast."""
    m = Voxels("brick_helicopter", "Brick")
    m.fill(lambda x, y, z: s.ellipsoid(x, y, z, 2, 8, 0, 4.8, 4.6, 3.2), "yellow", ((-3, 7), (3, 13), (-3, 3)))
    m.paint(lambda x, y, z, c: "skyblue" if x >= 3 and y >= 8 else None)
    m.fill(lambda x, y, z: s.tube(x, y, z, [(-2, 9, 0), (-6, 10, 0)], lambda t: 1.3 - 0.6 * t), "yellow",
           ((-8, 0), (8, 12), (-2, 2)))
    kit.box(m, -7, -6, 10, 13, 0, 0, "red")
    m.fill(lambda x, y, z: math.hypot(x + 6.5, y - 12) <= 1.6, "darkgrey", ((-9, -5), (10, 14), (1, 1)))
    kit.box(m, 2, 2, 13, 16, 0, 0, "darkgrey")
    kit.box(m, -4, 8, 17, 17, 0, 0, "red")
    kit.box(m, 2, 2, 17, 17, -5, 5, "red")
    for z in (-3, 3):
        kit.box(m, -2, 6, 0, 0, z, z, "darkgrey")
        m.set(0, 1, z, "darkgrey")
        m.set(4, 1, z, "darkgrey")
        m.set(0, 2, z, "darkgrey")
        m.set(4, 2, z, "darkgrey")
    m.set(7, 0, -3, "darkgrey")
    m.set(7, 0, 3, "darkgrey")
    m.hollow()
    return m


def brick_airplane():
    """An airliner from above, nose up: white fuselage with a blue cheat line, swept grey wings with two
    engines, the tailplane, and the fin standing towards the viewer."""
    m = Voxels("brick_airplane", "Brick")
    m.fill(lambda x, y, z: s.tube(x, y, z, [(0, 1.5, 0), (0, 20.5, 0)], lambda t: 1.6 if t < 0.92 else 1.6 - (t - 0.92) * 12),
           "white", ((-2, 2), (0, 23), (-2, 2)))
    wing = [(-1, 13), (-10, 7), (-10, 5.5), (-1, 9.5), (1, 9.5), (10, 5.5), (10, 7), (1, 13)]
    m.fill(lambda x, y, z: z == 0 and s.polygon(x, y, wing), "grey", ((-10, 10), (5, 13), (0, 0)))
    tail = [(-1, 4), (-5, 1), (-5, 0), (5, 0), (5, 1), (1, 4)]
    m.fill(lambda x, y, z: z == 0 and s.polygon(x, y, tail), "grey", ((-5, 5), (0, 4), (0, 0)))
    kit.box(m, 0, 0, 0, 4, 2, 4, "blue")
    for ex in (-5, 5):
        kit.box(m, ex, ex, 7, 10, -1, -1, "darkgrey")
    m.paint(lambda x, y, z, c: "blue" if c == "white" and x == 0 and 5 <= y <= 18 and z == 2 and y % 4 == 0 else None)
    m.paint(lambda x, y, z, c: "skyblue" if c == "white" and y >= 19 and z >= 1 else None)
    m.hollow()
    return m


def brick_ship():
    """A steamship: red below the waterline, a navy hull with portholes, a white deckhouse, two red funnels
    with black tops and a mast with a flag."""
    m = Voxels("brick_ship", "Brick")
    for y in range(0, 6):
        bow = 9 if y >= 3 else 9 - (3 - y)
        stern = -9 if y >= 2 else -8
        for x in range(stern, bow + 1):
            for z in range(-3, 4):
                m.set(x, y, z, "red" if y <= 1 else "navy")
    m.paint(lambda x, y, z, c: "white" if c == "navy" and y == 4 and abs(z) == 3 and x % 3 == 0 and -7 <= x <= 6 else None)
    kit.box(m, -6, 5, 6, 8, -2, 2, "white")
    kit.box(m, 1, 5, 9, 10, -2, 2, "white")
    m.paint(lambda x, y, z, c: "skyblue" if c == "white" and y in (7, 10) and (abs(z) == 2 and x % 2 == 0 or x == 5) else None)
    for fx in (-4, -1):
        kit.box(m, fx, fx + 1, 9, 13, -1, 1, "red")
        kit.box(m, fx, fx + 1, 14, 14, -1, 1, "black")
    kit.box(m, 7, 7, 6, 18, 0, 0, "brown")
    kit.box(m, 8, 9, 16, 17, 0, 0, "gold")
    m.hollow()
    return m


def brick_spaceship():
    """A rocket on its flame: white body, red nose and fins, a round window and a grey nozzle."""
    m = Voxels("brick_spaceship", "Brick")

    def radius(y):
        if 7 <= y <= 18:
            return 3.6
        if 18 < y <= 25:
            return 3.6 * math.sqrt(max(0.0, 1 - ((y - 18) / 7.2) ** 2))
        if 5 <= y < 7:
            return 2.4
        return None
    m.fill(lambda x, y, z: s.revolved(x, y, z, 0, 0, radius), lambda x, y, z: "red" if y >= 20 else
           ("grey" if y < 7 else "white"), ((-4, 4), (5, 26), (-4, 4)))
    m.paint(lambda x, y, z, c: ("skyblue" if math.hypot(x, y - 15) <= 1.2 else "darkgrey")
            if z > 0 and math.hypot(x, y - 15) <= 2.0 else None)
    for sx, sz in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        m.fill(lambda x, y, z, sx=sx, sz=sz: (x * sx + z * sz) >= 3 and abs(x * sz - z * sx) < 0.6 and
               y <= 11 - (x * sx + z * sz - 3) and y >= 7 - (x * sx + z * sz - 3) // 2,
               "red", ((-7, 7), (4, 12), (-7, 7)))
    m.hollow()
    m.fill(lambda x, y, z: s.revolved(x, y, z, 0, 0, lambda y: (2.2 - (4 - y) * 0.45) if 0 <= y <= 4 else None),
           lambda x, y, z: "yellow" if math.hypot(x, z) <= 1.0 and y >= 2 else "orange", ((-3, 3), (0, 4), (-3, 3)))
    return m


ALL = [brick_airplane, brick_bike, brick_cargreen, brick_carred, brick_carskin, brick_helicopter, brick_moto,
       brick_ship, brick_spaceship, brick_vehicle]
