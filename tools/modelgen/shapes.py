"""Small shape tests for the generators: 2D masks for pictures painted on a model (in cell units, y up)
and 3D solids. Each returns True for a point inside."""
import math


# --- 2D ---------------------------------------------------------------------------------------------------
def ellipse(px, py, cx, cy, rx, ry):
    return ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1.0


def arc(px, py, cx, cy, radius, width, a0, a1):
    """A band of `width` around a circle between angles a0..a1 (degrees, 0 = right, counter-clockwise)."""
    d = math.hypot(px - cx, py - cy)
    if abs(d - radius) > width / 2:
        return False
    a = math.degrees(math.atan2(py - cy, px - cx)) % 360
    a0, a1 = a0 % 360, a1 % 360
    return a0 <= a <= a1 if a0 <= a1 else a >= a0 or a <= a1


def segment(px, py, ax, ay, bx, by, width):
    """A stroke from a to b, `width` thick, with round ends."""
    vx, vy = bx - ax, by - ay
    length2 = vx * vx + vy * vy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / length2))
    return math.hypot(px - ax - t * vx, py - ay - t * vy) <= width / 2


def polyline(px, py, points, width):
    return any(segment(px, py, *points[i], *points[i + 1], width) for i in range(len(points) - 1))


def polygon(px, py, points):
    """Even-odd rule."""
    inside = False
    n = len(points)
    for i in range(n):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
        if (y1 > py) != (y2 > py) and px < (x2 - x1) * (py - y1) / (y2 - y1) + x1:
            inside = not inside
    return inside


def star_points(cx, cy, outer, inner, points=5, turn=90):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def heart(px, py, cx, cy, size):
    """The classic heart curve, about 2*size wide, point down."""
    x, y = (px - cx) / size, (py - cy) / size * 1.1 + 0.15
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0


# --- 3D ---------------------------------------------------------------------------------------------------
def ellipsoid(x, y, z, cx, cy, cz, rx, ry, rz):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 + ((z - cz) / rz) ** 2 <= 1.0


def sphere(x, y, z, cx, cy, cz, r):
    return (x - cx) ** 2 + (y - cy) ** 2 + (z - cz) ** 2 <= r * r


def revolved(x, y, z, cx, cz, radius_at):
    """A solid of revolution about the vertical line (cx, cz): radius_at(y) is its radius, or None."""
    r = radius_at(y)
    return r is not None and (x - cx) ** 2 + (z - cz) ** 2 <= r * r


def tube(x, y, z, points, radius_at):
    """A round tube along a path of 3D points; radius_at(t) gives the radius at t in 0..1 along it."""
    best = None
    lengths = [0.0]
    for i in range(len(points) - 1):
        lengths.append(lengths[-1] + math.dist(points[i], points[i + 1]))
    total = lengths[-1] or 1.0
    for i in range(len(points) - 1):
        a, b = points[i], points[i + 1]
        v = [b[k] - a[k] for k in range(3)]
        l2 = sum(c * c for c in v) or 1e-9
        t = max(0.0, min(1.0, sum((p - a[k]) * v[k] for k, p in enumerate((x, y, z))) / l2))
        d = math.dist((x, y, z), [a[k] + t * v[k] for k in range(3)])
        along = (lengths[i] + t * math.sqrt(l2)) / total
        if best is None or d < best[0]:
            best = (d, along)
    return best[0] <= radius_at(best[1])
