"""Colour distances for the palette checks: CIELAB and CIEDE2000, and colour-vision deficiency simulated with
the Machado-Oliveira-Fernandes (2009) matrices at full severity on linear RGB. The content validator of the
game makes the same checks."""
import math

from . import palette

# Two palette colours closer than this (CIEDE2000) are too alike for anyone.
MIN_DISTANCE = 9.0
# Two colours of one model closer than this for a protan or deutan viewer would be told apart by lightness
# alone, which they lack.
MIN_CVD_DISTANCE = 4.0
# The uncoloured look stays this far from every palette colour, for every viewer.
MIN_UNCOLOURED_DISTANCE = 15.0

CVD = {
    "protan": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    "deutan": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
}


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def from_linear(c):
    c = min(max(c, 0.0), 1.0)
    return 255.0 * (c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055)


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def simulate(colour, kind):
    lin = [to_linear(c) for c in colour]
    return tuple(from_linear(sum(row[j] * lin[j] for j in range(3))) for row in CVD[kind])


def lab(colour):
    r, g, b = (to_linear(c) for c in colour)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116
    fx, fy, fz = f(x), f(y), f(z)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def delta_e(lab1, lab2):
    """CIEDE2000."""
    l1, a1, b1 = lab1
    l2, a2, b2 = lab2
    c_mean = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    g = 0.5 * (1 - math.sqrt(c_mean ** 7 / (c_mean ** 7 + 25 ** 7)))
    a1p, a2p = a1 * (1 + g), a2 * (1 + g)
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360
    h2p = math.degrees(math.atan2(b2, a2p)) % 360
    dl, dc = l2 - l1, c2p - c1p
    if c1p * c2p == 0:
        dh = 0.0
    elif abs(h2p - h1p) <= 180:
        dh = h2p - h1p
    else:
        dh = h2p - h1p - 360 if h2p > h1p else h2p - h1p + 360
    dhh = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dh / 2))
    l_mean, cp_mean = (l1 + l2) / 2, (c1p + c2p) / 2
    if c1p * c2p == 0:
        h_mean = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        h_mean = (h1p + h2p) / 2
    else:
        h_mean = (h1p + h2p + 360) / 2 if h1p + h2p < 360 else (h1p + h2p - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(h_mean - 30)) + 0.24 * math.cos(math.radians(2 * h_mean)) +
         0.32 * math.cos(math.radians(3 * h_mean + 6)) - 0.20 * math.cos(math.radians(4 * h_mean - 63)))
    d_theta = 30 * math.exp(-((h_mean - 275) / 25) ** 2)
    rc = 2 * math.sqrt(cp_mean ** 7 / (cp_mean ** 7 + 25 ** 7))
    sl = 1 + 0.015 * (l_mean - 50) ** 2 / math.sqrt(20 + (l_mean - 50) ** 2)
    sc = 1 + 0.045 * cp_mean
    sh = 1 + 0.015 * cp_mean * t
    rt = -math.sin(math.radians(2 * d_theta)) * rc
    return math.sqrt((dl / sl) ** 2 + (dc / sc) ** 2 + (dhh / sh) ** 2 + rt * (dc / sc) * (dhh / sh))


def distance(hex1, hex2, kind=None):
    c1, c2 = rgb(hex1), rgb(hex2)
    if kind:
        c1, c2 = simulate(c1, kind), simulate(c2, kind)
    return delta_e(lab(c1), lab(c2))


def palette_problems():
    entries = palette.load()
    out = []
    for i, (_, a, _, ca) in enumerate(entries):
        for (_, b, _, cb) in entries[i + 1:]:
            d = distance(ca, cb)
            if d < MIN_DISTANCE:
                out.append(f"palette: {a} and {b} are too alike ({d:.1f} < {MIN_DISTANCE})")
    return out


def uncoloured_problems():
    entries = palette.load()
    empty = entries[0][3][:7]   # "#RRGGBBAA": the alpha makes it see-through, not another colour
    out = []
    for _, name, _, colour in entries[1:]:
        for kind in (None, *CVD):
            d = distance(empty, colour, kind)
            if d < MIN_UNCOLOURED_DISTANCE:
                viewer = f" to a {kind} viewer" if kind else ""
                out.append(f"palette: the uncoloured look is too like {name}{viewer} ({d:.1f} < {MIN_UNCOLOURED_DISTANCE})")
    return out


def model_problems(model):
    used = model.colours()
    out = []
    for i, a in enumerate(used):
        for b in used[i + 1:]:
            for kind in CVD:
                d = distance(palette.hex_colour(a), palette.hex_colour(b), kind)
                if d < MIN_CVD_DISTANCE:
                    out.append(f"{a} and {b} look alike to a {kind} viewer ({d:.1f} < {MIN_CVD_DISTANCE})")
    return out
