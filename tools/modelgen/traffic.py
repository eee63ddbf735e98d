"""Vehicles built from boxes and wheels, side on and toy-like (about as long as they are tall, so they fill
the portrait view): the ball vehicles of the Trafic category and the boxy brick vehicles."""
import math

from . import kit
from . import shapes as s
from .voxels import Voxels


def car(name, material, body, roof=None, length=15, cabin=(-5, 4), cabin_top=15, width=4, glass="skyblue",
        light="gold", wheel_radius=2.6, hub="grey", lean=2, tail="red"):
    """A toy car: a body box on four wheels and a cabin a cell narrower with glass all round; the windscreen
    leans back from the nose (+x), the rear window a little less."""
    m = Voxels(name, material)
    half = length // 2
    kit.box(m, -half, half, 3, 7, -width, width, body, round_corners=1)
    c0, c1 = cabin
    mid = (c0 + c1) // 2
    for y in range(8, cabin_top + 1):
        rise = y - 8
        back, front = c0 + rise // 3, c1 - rise // lean
        for x in range(back, front + 1):
            for z in range(-width + 1, width):
                shell = y == cabin_top or abs(z) == width - 1 or x in (back, front)
                if not shell:
                    continue
                if y == cabin_top or y == 8:
                    colour = roof or body
                elif abs(z) == width - 1 and x not in (back, mid, front):
                    colour = glass
                elif x in (back, front) and abs(z) < width - 1:
                    colour = glass
                else:
                    colour = roof or body
                m.set(x, y, z, colour)
    for wx in (-half + 3.5, half - 3.5):
        kit.wheel(m, wx, wheel_radius, width, width + 1, wheel_radius, hub=hub)
        kit.wheel(m, wx, wheel_radius, -width - 1, -width, wheel_radius, hub=hub)
    # Lights: gold in front, red behind; a grey bumper under each.
    for z in (-width + 1, width - 1):
        m.set(half, 6, z, light)
        m.set(-half, 6, z, tail)
    for z in range(-width + 1, width):
        m.set(half, 3, z, "grey")
        m.set(-half, 3, z, "grey")
    m.hollow()
    return m


def traffic_car():
    return car("Traffic_car", "Ball", "blue")


def traffic_taxi():
    """A yellow cab with a chequered band and a roof sign."""
    m = car("Traffic_taxi", "Ball", "yellow")
    m.paint(lambda x, y, z, c: ("black" if (x + y) % 2 == 0 else "white") if y in (5, 6) and abs(z) == 4 else None)
    kit.box(m, -1, 1, 15, 16, -1, 1, "white")
    m.paint(lambda x, y, z, c: "black" if y == 15 and abs(z) == 1 and x == 0 else None)
    return m


def traffic_bus():
    """A red double-decker: two rows of windows, a door at the front, a destination board."""
    m = Voxels("Traffic_bus", "Ball")
    kit.box(m, -8, 8, 2, 16, -4, 4, "red", round_corners=1)

    def windows(x, y, z, c):
        if abs(z) == 4:
            deck = 6 <= y <= 8 or 11 <= y <= 14
            if deck and -7 <= x <= 7 and (x + 8) % 3 != 0:
                return "skyblue"
            if y == 10:
                return "white"
            if 3 <= y <= 8 and 5 <= x <= 6 and z == 4:
                return "darkgrey"
        if x == 8 and 5 <= y <= 8 and abs(z) <= 3:
            return "skyblue"
        if x == 8 and 14 <= y <= 15 and abs(z) <= 3:
            return "black" if y == 15 else "gold"
        if x == 8 and y == 4 and abs(z) == 3:
            return "gold"
        return None
    m.paint(windows)
    m.hollow()
    for wx in (-5, 5):
        for z0, z1 in ((4, 5), (-5, -4)):
            kit.wheel(m, wx, 2.4, z0, z1, 2.4)
    return m


def traffic_truck():
    """A lorry: a blue cab with a big windscreen ahead of a tall white box with a stripe."""
    m = Voxels("Traffic_truck", "Ball")
    kit.box(m, -8, 3, 3, 16, -4, 4, "white", round_corners=1)
    kit.box(m, 4, 8, 3, 11, -4, 4, "blue", round_corners=1)
    m.paint(lambda x, y, z, c: "orange" if c == "white" and y in (8, 9) and abs(z) == 4 else None)
    m.paint(lambda x, y, z, c: "skyblue" if (x == 8 and 7 <= y <= 10 and abs(z) <= 3) or
            (abs(z) == 4 and 6 <= x <= 7 and 7 <= y <= 10) else None)
    m.paint(lambda x, y, z, c: "gold" if x == 8 and y == 4 and abs(z) == 3 else None)
    m.paint(lambda x, y, z, c: "grey" if y == 3 and c in ("white", "blue") else None)
    m.hollow()
    for wx in (-5, 6):
        for z0, z1 in ((4, 5), (-5, -4)):
            kit.wheel(m, wx, 2.5, z0, z1, 2.5)
    return m


def traffic_excavator():
    """A yellow digger on black tracks, its cab windowed, the boom raised and the bucket curled."""
    m = Voxels("Traffic_excavator", "Ball")
    # Tracks: a loop of black with grey rollers.
    for x in range(-7, 6):
        for y in range(0, 4):
            for z in list(range(-4, -1)) + list(range(2, 5)):
                end = (x in (-7, 5)) and y in (0, 3)
                if not end:
                    m.set(x, y, z, "black")
    for rx in (-5, -2, 1, 4):
        for z in (-4, 4):
            m.set(rx, 1, z, "grey")
            m.set(rx, 2, z, "grey")
    kit.box(m, -7, 4, 4, 8, -4, 4, "yellow", round_corners=1)
    kit.box(m, -7, -5, 9, 10, -4, 4, "darkgrey")
    kit.box(m, 0, 4, 9, 14, -3, 3, "yellow", round_corners=1)
    m.paint(lambda x, y, z, c: "skyblue" if (abs(z) == 3 and 1 <= x <= 3 and 10 <= y <= 13) or
            (x == 4 and 10 <= y <= 13 and abs(z) <= 2) else None)
    # The arm: the boom rises from the body, the stick comes down to the bucket.
    boom = [(3.0, 8.0, 0.0), (6.0, 15.0, 0.0), (8.0, 17.0, 0.0)]
    stick = [(8.0, 17.0, 0.0), (9.5, 12.0, 0.0), (9.5, 9.5, 0.0)]
    m.fill(lambda x, y, z: s.tube(x, y, z, boom, lambda t: 1.1), "yellow", ((2, 11), (7, 19), (-1, 1)))
    m.fill(lambda x, y, z: s.tube(x, y, z, stick, lambda t: 1.0), "gold", ((7, 11), (8, 19), (-1, 1)))
    for x, y in ((8, 8), (9, 8), (10, 8), (11, 8), (8, 7), (9, 6), (10, 6), (11, 7), (11, 9)):
        for z in (-1, 0, 1):
            m.set(x, y, z, "darkgrey")
    m.hollow()
    return m


def traffic_light():
    """A traffic light: a black housing with red, amber and green lamps under visors, on a grey post."""
    m = Voxels("Traffic_light", "Ball")
    kit.box(m, -1, 1, 0, 1, -2, 2, "darkgrey")
    kit.box(m, 0, 0, 2, 9, -1, 1, "grey")
    kit.box(m, -4, 4, 10, 25, -2, 2, "black", round_corners=1)
    for cy, colour in ((22.5, "red"), (17.5, "gold"), (12.5, "green")):
        m.fill(lambda x, y, z, cy=cy: math.hypot(x, y - cy) <= 2.1, colour, ((-3, 3), (int(cy) - 3, int(cy) + 3), (2, 2)))
        # The visor: an arc over each lamp.
        m.fill(lambda x, y, z, cy=cy: 2.2 <= math.hypot(x, y - cy) <= 3.2 and y >= cy, "darkgrey",
               ((-4, 4), (int(cy), int(cy) + 4), (3, 3)))
    m.hollow()
    return m


def traffic_f1():
    """A racing car seen from above, nose up: front and rear wings, four fat tyres, the cockpit with the
    driver's helmet, a number on the nose."""
    m = Voxels("Traffic_F1", "Ball")
    kit.box(m, -7, 7, 21, 22, -1, 0, "black")                  # front wing
    kit.box(m, -1, 1, 12, 21, -1, 0, "red")                    # nose
    kit.box(m, -3, 3, 2, 12, -1, 1, "red", round_corners=1)    # body
    kit.box(m, -4, 4, 4, 9, -1, 0, "red")                      # sidepods
    kit.box(m, -8, 8, 0, 1, -1, 1, "black")                    # rear wing
    kit.box(m, -7, -7, 0, 2, -1, 1, "darkgrey")
    kit.box(m, 7, 7, 0, 2, -1, 1, "darkgrey")
    for wx, wy in ((-6, 17), (6, 17), (-6, 5), (6, 5)):
        kit.box(m, wx - 1, wx + 1, wy - 2, wy + 2, -2, 1, "black")
        m.set(wx, wy, 1, "grey")
    m.fill(lambda x, y, z: s.sphere(x, y, z, 0, 10, 1.5, 1.6), "gold", ((-2, 2), (8, 12), (1, 3)))
    m.paint(lambda x, y, z, c: "skyblue" if c == "gold" and y >= 11 and z >= 2 else None)
    m.paint(lambda x, y, z, c: "white" if c == "red" and z == 0 and abs(x) <= 1 and 15 <= y <= 17 and
            not (x == 0 and y == 16) else None)
    m.hollow()
    return m


def traffic_vehicle():
    """A farm tractor: a big rear wheel, a small front one, the green bonnet and cab, an exhaust stack."""
    m = Voxels("Traffic_vehicle", "Ball")
    kit.box(m, -3, 7, 4, 8, -3, 3, "green", round_corners=1)   # bonnet and body
    kit.box(m, -6, -1, 4, 15, -3, 3, "green", round_corners=1)  # cab
    m.paint(lambda x, y, z, c: "skyblue" if -5 <= x <= -2 and 10 <= y <= 14 and (abs(z) == 3 or x == -1) else None)
    m.paint(lambda x, y, z, c: "gold" if y == 4 and c == "green" else None)
    kit.box(m, 4, 4, 9, 13, 0, 0, "darkgrey")                  # exhaust
    m.set(4, 14, 0, "black")
    kit.box(m, -6, -1, 16, 16, -4, 4, "gold")                  # cab roof
    m.hollow()
    kit.wheel(m, -4.5, 4.5, 4, 5, 4.5, tyre="black", hub="gold", hub_radius=2.2)
    kit.wheel(m, -4.5, 4.5, -5, -4, 4.5, tyre="black", hub="gold", hub_radius=2.2)
    kit.wheel(m, 5.5, 2.5, 4, 4, 2.5, hub="gold", hub_radius=1.1)
    kit.wheel(m, 5.5, 2.5, -4, -4, 2.5, hub="gold", hub_radius=1.1)
    return m


def motorbike(name, material, body, suit, helmet, rider=True):
    """A sports motorbike side on, nose to +x, with its rider crouched over the tank."""
    m = Voxels(name, material)
    for wx in (-5.0, 5.0):
        m.fill(lambda x, y, z, wx=wx: 2.3 <= math.hypot(x - wx, y - 3.4) <= 3.45, "black", ((-10, 10), (0, 8), (-1, 1)))
        m.fill(lambda x, y, z, wx=wx: math.hypot(x - wx, y - 3.4) <= 1.0, "grey", ((-10, 10), (2, 5), (0, 0)))
    m.fill(lambda x, y, z: s.tube(x, y, z, [(5.0, 3.4, 0), (3.8, 9.5, 0)], lambda t: 0.6), "grey", ((2, 7), (3, 10), (-1, 1)))
    m.fill(lambda x, y, z: s.tube(x, y, z, [(-5.0, 3.4, 0), (-1, 5, 0)], lambda t: 0.6), "grey", ((-7, 0), (2, 6), (-1, 1)))
    kit.box(m, -2, 2, 4, 6, -1, 1, "darkgrey")
    m.fill(lambda x, y, z: s.ellipsoid(x, y, z, 1.5, 8.0, 0, 4.6, 1.9, 1.6), body, ((-4, 7), (5, 11), (-2, 2)))
    m.fill(lambda x, y, z: s.ellipsoid(x, y, z, -4.5, 7.8, 0, 3.0, 1.2, 1.2), body, ((-8, -1), (6, 10), (-2, 2)))
    kit.box(m, -4, -1, 9, 9, -1, 1, "black")
    m.fill(lambda x, y, z: s.tube(x, y, z, [(-1, 4, 2), (-7, 6.5, 2)], lambda t: 0.6), "grey", ((-8, 0), (3, 8), (2, 2)))
    m.set(6, 8, 0, "gold")
    m.set(6, 9, 0, "gold")
    kit.box(m, 4, 4, 10, 10, -2, 2, "black")
    if rider:
        m.fill(lambda x, y, z: s.tube(x, y, z, [(-2.5, 10.0, 0), (0.8, 13.2, 0)], lambda t: 1.5), suit,
               ((-5, 3), (8, 15), (-2, 2)))
        m.fill(lambda x, y, z: s.sphere(x, y, z, 1.8, 15.2, 0, 1.9), helmet, ((-1, 4), (13, 17), (-2, 2)))
        m.paint(lambda x, y, z, c: "skyblue" if c == helmet and x >= 3 and 14 <= y <= 15 else None)
        for zs in (-2, 2):
            m.fill(lambda x, y, z, zs=zs: abs(z - zs) < 0.6 and s.tube(x, y, z, [(0.5, 12.5, zs), (3.8, 10.5, zs)], lambda t: 0.6),
                   suit, ((0, 5), (9, 14), (zs, zs)))
            m.fill(lambda x, y, z, zs=zs: abs(z - zs) < 0.6 and s.polyline(x, y, [(-2.2, 9.6), (0.8, 8.6), (-0.4, 5.4)], 1.4),
                   suit, ((-4, 2), (4, 11), (zs, zs)))
            m.set(-1, 5, zs, "black")
            m.set(0, 5, zs, "black")
    m.hollow()
    return m


def traffic_moto():
    return motorbike("Traffic_moto", "Ball", "red", "blue", "white")


def traffic_vespa():
    """A scooter: small wheels, the rounded rear cowl, the leg shield, a saddle, a headlight on the bars and
    a round mirror."""
    m = Voxels("Traffic_vespa", "Ball")
    for wx in (-5.0, 5.0):
        m.fill(lambda x, y, z, wx=wx: math.hypot(x - wx, y - 2.3) <= 2.4, lambda x, y, z, wx=wx:
               "grey" if math.hypot(x - wx, y - 2.3) <= 0.9 else "black", ((-8, 8), (0, 5), (-1, 1)))
    m.fill(lambda x, y, z: s.ellipsoid(x, y, z, -3.5, 5.5, 0, 4.2, 2.9, 2.4), "teal", ((-8, 1), (2, 9), (-3, 3)))
    kit.box(m, -1, 3, 3, 3, -2, 2, "teal")
    m.fill(lambda x, y, z: 4 <= x <= 5 and 3 <= y <= 10 and abs(z) <= 2 - (1 if y <= 4 else 0) and
           not (x == 5 and y <= 4), "teal", ((4, 5), (3, 10), (-2, 2)))
    m.fill(lambda x, y, z: s.arc(x, y, 5.0, 2.3, 3.0, 1.0, 20, 160) and abs(z) <= 1, "teal", ((1, 9), (3, 6), (-1, 1)))
    m.fill(lambda x, y, z: s.tube(x, y, z, [(4.5, 10, 0), (4.0, 13, 0)], lambda t: 0.7), "teal", ((3, 6), (10, 14), (-1, 1)))
    kit.box(m, 3, 5, 13, 13, -3, 3, "teal")
    m.set(6, 13, 0, "gold")
    kit.box(m, -6, -1, 8, 9, -1, 1, "brown")
    m.fill(lambda x, y, z: s.tube(x, y, z, [(4, 13, -3), (4, 15, -3)], lambda t: 0.5), "grey", ((3, 5), (13, 16), (-3, -3)))
    m.set(4, 16, -3, "white")
    m.hollow()
    return m


ALL = [traffic_bus, traffic_car, traffic_excavator, traffic_f1, traffic_light, traffic_moto, traffic_taxi,
       traffic_truck, traffic_vehicle, traffic_vespa]
