#!/usr/bin/env python3
"""Writes the authored model sources and the catalogues from the generators of tools/modelgen/ and the text
grids of tools/models/src/: one unprepared node tree per model under tools/models/ (marbles named after
their material, as an artist's scene would have them), and content/Data/DataModelBall.json,
DataModelBrick.json and ListTypeModels.json. With --prepare it also runs `mosaic3d tool prepare-template`
on every model, writing the prepared templates the game loads under content/PrefabModelBall/ and
content/PrefabModelBrick/ (the tests check that those match their sources).

Usage: tools/make_models.py [--prepare MOSAIC3D] [--check] [--preview NAME...] [--only NAME...]
  --check     write nothing; exit 1 naming every file that differs from what would be written
  --preview   print the front and side views of the named models, one letter a colour
  --only      build only the named models (the catalogues are written whole either way)

Python 3 standard library only.
"""
import argparse
import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from modelgen import catalogue, colours  # noqa: E402
from modelgen.palette import ROOT  # noqa: E402

MODELS_DIR = os.path.join(ROOT, "tools", "models")
DATA_DIR = os.path.join(ROOT, "content", "Data")


def fmt(value, indent=0):
    """Compact JSON: anything short stays on one line (one marble per line), the rest is indented."""
    flat = json.dumps(value)
    if len(flat) + indent <= 110 or not isinstance(value, (list, dict)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [f"{pad}{json.dumps(k)}: {fmt(v, indent + 2)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + fmt(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--prepare", metavar="MOSAIC3D", help="the mosaic3d program that prepares the templates")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--preview", nargs="+", metavar="NAME")
    parser.add_argument("--only", nargs="+", metavar="NAME")
    args = parser.parse_args()

    outputs = {}   # path -> text
    problems = []
    wanted = set(args.only or []) | set(args.preview or [])
    for entry in catalogue.MODELS:
        if wanted and entry.name not in wanted:
            continue
        model, bands, parts, landscape = entry.build()
        for p in model.problems(parts, landscape) + colours.model_problems(model):
            problems.append(f"{entry.name}: {p}")
        tree = model.to_unprepared(parts=parts, bands=bands)
        outputs[os.path.join(MODELS_DIR, entry.name + ".json")] = fmt(tree) + "\n"
        w, h, d = model.size()
        print(f"{entry.name}: {len(tree['children'])} parts, {len(model.cells)} marbles, {len(model.colours())} "
              f"colours, {w}x{h}x{d}")
        if args.preview and entry.name in args.preview:
            print(model.preview("front"))
            print(model.preview("side"))
    outputs[os.path.join(DATA_DIR, "DataModelBall.json")] = fmt(catalogue.ball_catalogue()) + "\n"
    outputs[os.path.join(DATA_DIR, "DataModelBrick.json")] = fmt(catalogue.brick_catalogue()) + "\n"
    outputs[os.path.join(DATA_DIR, "ListTypeModels.json")] = fmt(catalogue.model_lists()) + "\n"
    outputs[os.path.join(DATA_DIR, "DisplayNames.json")] = fmt(catalogue.display_names()) + "\n"
    problems += colours.palette_problems() + colours.uncoloured_problems()
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    if args.preview:
        return 0

    if args.check:
        stale = []
        for path, text in outputs.items():
            old = open(path).read() if os.path.exists(path) else None
            if old != text:
                stale.append(os.path.relpath(path, ROOT))
        if stale:
            print("out of date (run tools/make_models.py):\n  " + "\n  ".join(stale), file=sys.stderr)
            return 1
        print(f"{len(outputs)} files up to date")
        return 0

    for path, text in outputs.items():
        with open(path, "w") as f:
            f.write(text)
    if args.prepare:
        for entry in catalogue.MODELS:
            if wanted and entry.name not in wanted:
                continue
            folder = "PrefabModelBrick" if entry.name.startswith("brick") else "PrefabModelBall"
            os.makedirs(os.path.join(ROOT, "content", folder), exist_ok=True)
            result = subprocess.run([args.prepare, "tool", "prepare-template",
                                     os.path.join(MODELS_DIR, entry.name + ".json"),
                                     os.path.join(ROOT, "content", folder, entry.name + ".json")],
                                    capture_output=True, text=True)
            if result.returncode != 0:
                print(result.stderr, file=sys.stderr)
                return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
