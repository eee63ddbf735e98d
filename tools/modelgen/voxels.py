"""A model as a set of coloured cells on a unit grid, and its export to the unprepared node tree that
`mosaic3d tool prepare-template` reads.

Cells are seen as the player sees the model: x to the viewer's right, y up, z towards the viewer (the
front is the largest z). The exported root is turned half round about the vertical axis, as Flag_USA's,
so a part's marbles colour row by row from the bottom, front first; the half turn mirrors x and z, which
the export undoes so that the model still shows its front to the camera.
"""
import math

from . import palette

HALF_TURN = [0, 180, 0]

# What the screens and the bucket row can take (the content validator checks the same numbers).
MIN_PARTS, MAX_PARTS = 3, 15
MIN_MARBLES, MAX_MARBLES = 80, 2500
MAX_COLOURS = 24
MAX_WIDTH, MAX_HEIGHT = 26, 36
MARBLES_PER_PART = 130  # an automatic part count aims at this many marbles a part
# How a model is framed when it opens (game/data/ModelFraming.h holds the same numbers): seen turned YAW degrees
# about the vertical and from PITCH degrees above, it spans WIDTH_SHARE of the portrait view's width, or as much
# as VIEW_HEIGHT units of height allow.
YAW, PITCH, DISTANCE, FIELD_OF_VIEW, ASPECT = 20.0, 15.0, 46.0, 60.0, 1080 / 1920
WIDTH_SHARE, VIEW_HEIGHT = 0.85, 32.0
MIN_SCALE, MAX_SCALE, SCALE_STEP = 0.5, 2.0, 0.05


def display_scale(w, h, d):
    """The scale that frames a model of w x h x d cells, in SCALE_STEP steps rounded down."""
    yaw, pitch = math.radians(YAW), math.radians(PITCH)
    view_width = 2 * DISTANCE * math.tan(math.radians(FIELD_OF_VIEW) / 2) * ASPECT
    seen_w = w * math.cos(yaw) + d * math.sin(yaw)
    seen_h = h * math.cos(pitch) + (w * math.sin(yaw) + d * math.cos(yaw)) * math.sin(pitch)
    fit = min(WIDTH_SHARE * view_width / seen_w, VIEW_HEIGHT / seen_h)
    return num(round(min(MAX_SCALE, max(MIN_SCALE, math.floor(fit / SCALE_STEP + 1e-4) * SCALE_STEP)), 2))


class Voxels:
    def __init__(self, name, material):
        if material not in ("Ball", "Brick"):
            raise ValueError(f"{name}: material must be Ball or Brick, not {material}")
        self.name = name
        self.material = material
        self.cells = {}

    # --- building ---------------------------------------------------------------------------------------
    def set(self, x, y, z, colour):
        palette.material(colour)  # an unknown colour fails where it is written
        self.cells[(int(x), int(y), int(z))] = colour

    def get(self, x, y, z):
        return self.cells.get((x, y, z))

    def remove(self, x, y, z):
        self.cells.pop((x, y, z), None)

    def fill(self, inside, colour, box):
        """Every cell of `box` ((x0, x1), (y0, y1), (z0, z1), inclusive) where inside(x, y, z) holds gets
        `colour` (a name, or a function of the cell giving a name or None for no change)."""
        (x0, x1), (y0, y1), (z0, z1) = box
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                for z in range(z0, z1 + 1):
                    if inside(x, y, z):
                        c = colour(x, y, z) if callable(colour) else colour
                        if c:
                            self.set(x, y, z, c)

    def carve(self, inside, box):
        (x0, x1), (y0, y1), (z0, z1) = box
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                for z in range(z0, z1 + 1):
                    if inside(x, y, z):
                        self.remove(x, y, z)

    def paint(self, recolour):
        """recolour(x, y, z, colour) -> a new colour name or None (keep)."""
        for cell, colour in list(self.cells.items()):
            new = recolour(*cell, colour)
            if new:
                self.set(*cell, new)

    def hollow(self, thickness=None):
        """Keeps only the cells that touch the outside or an empty cell: a shell looks the same and has
        far fewer marbles. `thickness(x, y, z)` may keep a second layer under the first where the gaps
        between balls would otherwise show the inside (a face)."""
        def touches(cell, cells):
            x, y, z = cell
            return any((x + dx, y + dy, z + dz) not in cells
                       for dx, dy, dz in ((1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)))
        outer = {c for c in self.cells if touches(c, self.cells)}
        keep = set(outer)
        if thickness:
            inner = {c: v for c, v in self.cells.items() if c not in outer}
            keep |= {c for c in inner if thickness(*c) >= 2 and touches(c, inner)}
        self.cells = {c: v for c, v in self.cells.items() if c in keep}

    # --- facts ------------------------------------------------------------------------------------------
    def bounds(self):
        xs = [c[0] for c in self.cells]
        ys = [c[1] for c in self.cells]
        zs = [c[2] for c in self.cells]
        return (min(xs), max(xs)), (min(ys), max(ys)), (min(zs), max(zs))

    def size(self):
        (x0, x1), (y0, y1), (z0, z1) = self.bounds()
        return x1 - x0 + 1, y1 - y0 + 1, z1 - z0 + 1

    def colours(self):
        return sorted(set(self.cells.values()), key=palette.key)

    # --- export -----------------------------------------------------------------------------------------
    def bands(self, parts=None):
        """Rows grouped from the bottom up into `parts` bands of about equal marble counts (automatic when
        None). [(low row, high row)] bottom first, rows relative to the lowest cell."""
        (_, _), (y0, y1), _ = self.bounds()
        counts = [0] * (y1 - y0 + 1)
        for (_, y, _) in self.cells:
            counts[y - y0] += 1
        rows = [r for r, n in enumerate(counts) if n]
        total = len(self.cells)
        n = parts or min(MAX_PARTS, max(MIN_PARTS, math.ceil(total / MARBLES_PER_PART)))
        n = max(1, min(n, len(rows)))
        # A band ends after the row whose running count comes nearest to each k/n of the whole; when rows
        # run short every remaining band takes one.
        cuts, running = [], 0
        for i, r in enumerate(rows[:-1]):
            if len(cuts) == n - 1:
                break
            running += counts[r]
            target = (len(cuts) + 1) * total / n
            after = running + counts[rows[i + 1]]
            if running >= target or abs(after - target) > abs(target - running) or \
                    len(rows) - i - 1 <= n - 1 - len(cuts):
                cuts.append(r)
        out, low = [], 0
        for c in cuts:
            out.append((low, c))
            low = c + 1
        out.append((low, y1 - y0))
        return out

    def to_unprepared(self, parts=None, bands=None):
        """The authored node tree: root turned half round, parts listed top band first (the preparation
        sorts them by height), each marble named after its material."""
        if not self.cells:
            raise ValueError(f"{self.name}: no cells")
        (x0, x1), (y0, _), (z0, z1) = self.bounds()
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        bands = bands or self.bands(parts)
        children = []
        for index, (low, high) in enumerate(bands):
            members = sorted((c for c in self.cells if low <= c[1] - y0 <= high), key=lambda c: (c[1], -c[2], c[0]))
            marbles = [{"position": [num(cx - x), c_y - y0 - low, num(z - cz)], "material": palette.material(col)}
                       for (x, c_y, z), col in ((m, self.cells[m]) for m in members)]
            if marbles:
                children.append({"name": f"Part_{index + 1}", "position": [0, low, 0], "children": marbles})
        children.reverse()
        return {"name": self.name, "type": self.name, "material": self.material,
                "rotation": HALF_TURN, "scale": [self.display_scale()] * 3, "children": children}

    def display_scale(self):
        """How much larger than one unit a cell is shown, so that the model opens framed (display_scale)."""
        return display_scale(*self.size())

    # --- checks and previews ------------------------------------------------------------------------------
    def problems(self, parts=None, landscape=False):
        """The authoring rules of the catalogue; `landscape` allows a model wider than tall (flags keep
        their proportions)."""
        out = []
        w, h, d = self.size()
        n = len(self.cells)
        bands = self.bands(parts)
        if not MIN_MARBLES <= n <= MAX_MARBLES:
            out.append(f"{n} marbles (allowed {MIN_MARBLES}-{MAX_MARBLES})")
        if not MIN_PARTS <= len(bands) <= MAX_PARTS:
            out.append(f"{len(bands)} parts (allowed {MIN_PARTS}-{MAX_PARTS})")
        if len(self.colours()) > MAX_COLOURS:
            out.append(f"{len(self.colours())} colours (at most {MAX_COLOURS})")
        if "base" in self.colours():
            out.append("uses the uncoloured look 'base' as a colour")
        if w > MAX_WIDTH or d > MAX_WIDTH or h > MAX_HEIGHT:
            out.append(f"{w} wide, {h} high, {d} deep (at most {MAX_WIDTH} wide and deep, {MAX_HEIGHT} high)")
        if not landscape and w > h:
            out.append(f"wider ({w}) than tall ({h}) for the portrait view")
        return out

    def preview(self, view="front"):
        """Text picture of the front (or "side": seen from the viewer's right) with one letter per colour."""
        letters = {}
        legend = "abcdefghijklmnopqrstuvwxyz"
        for c in self.colours():
            letters[c] = legend[len(letters)]
        (x0, x1), (y0, y1), (z0, z1) = self.bounds()
        best = {}
        for (x, y, z), c in self.cells.items():
            u, depth = (x, z) if view == "front" else (-z, x)
            if (u, y) not in best or depth > best[(u, y)][0]:
                best[(u, y)] = (depth, c)
        us = range(x0, x1 + 1) if view == "front" else range(-z1, -z0 + 1)
        lines = []
        for y in range(y1, y0 - 1, -1):
            lines.append("".join(letters[best[(u, y)][1]] if (u, y) in best else "." for u in us))
        lines.append("  ".join(f"{v}={k}" for k, v in letters.items()))
        return "\n".join(lines)


def num(v):
    """Whole numbers as ints, halves as floats, so the files stay short."""
    return int(v) if float(v).is_integer() else v
