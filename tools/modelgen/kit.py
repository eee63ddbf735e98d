"""Building blocks for vehicles: boxes with rounded corners and wheels. A vehicle stands side on: its length
along x, its width along z (towards the viewer), so the viewer sees its side and can turn it round."""
import math


def box(m, x0, x1, y0, y1, z0, z1, colour, round_corners=0):
    """A solid box; `round_corners` cuts that many cells off each vertical edge and the top edges."""
    def inside(x, y, z):
        if round_corners:
            cut = round_corners
            dx = max(x0 + cut - x, x - (x1 - cut), 0)
            dz = max(z0 + cut - z, z - (z1 - cut), 0)
            dy = max(y - (y1 - cut), 0)
            if dx + dz > cut or dx + dy > cut:
                return False
        return True
    m.fill(inside, colour, ((x0, x1), (y0, y1), (z0, z1)))


def wheel(m, cx, cy, z0, z1, radius, tyre="black", hub="grey", hub_radius=None):
    """A wheel whose axle runs along z, from z0 to z1: the tyre, and the hub on its outer faces."""
    hub_radius = radius * 0.45 if hub_radius is None else hub_radius
    outer = (z0, z1)

    def colour(x, y, z):
        d = math.hypot(x - cx, y - cy)
        if d > radius:
            return None
        return hub if z in outer and d <= hub_radius else tyre
    n = int(radius) + 1
    m.fill(lambda x, y, z: True, colour, ((int(cx) - n, int(cx) + n), (int(cy) - n, int(cy) + n), (z0, z1)))
