#!/usr/bin/env python3
"""A seeded monkey: random taps, holds, drags, pinches and keys over every screen for a span of game time.

After every step the game writes its state dump; each one is checked: the progress record still fits the
templates (every part key a part of the model, every marble id one of the part's marbles, no id twice) and no
error was logged beyond the expected. A seed whose run never opened a popup or finished a part is reported as
too weak. The same seed gives the same run.

usage: monkey.py MOSAIC3D SEED [GAME_SECONDS]     (exit 0: clean; 1: a check failed; 3: too weak)
"""
import glob
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
# Errors a monkey provokes on purpose and the game answers as it should.
EXPECTED_ERRORS = [
    r"^tap: ",
    r"ad is not ready yet",  # the ad stand-in has no ad loaded this early: the flow goes on
    r"banner",  # the banner stand-in reports what it cannot show yet
    r"failed to load an ad with error",  # the simulated network's no-fill answers: logged, the flow goes on
    r"failed to show an ad with error",
]


def type_model_names():
    text = open(os.path.join(ROOT, "game", "data", "TypeModel.h")).read()
    return {int(n): name for name, n in re.findall(r"^\s+(\w+) = (\d+),", text, re.M)}


def template_shape(name):
    for folder in ("PrefabModelBall", "PrefabModelBrick"):
        path = os.path.join(ROOT, "content", folder, name + ".json")
        if os.path.exists(path):
            parts = json.load(open(path))["parts"]
            return {p["typePart"]: len(p["marbles"]) for p in parts}
    return None


def steps(rng, seconds, names, seed_opens):
    """Script lines of random steps, each followed by a dump, until `seconds` of game time are planned."""
    planned, n = 0.0, 0
    while planned < seconds:
        kind = rng.choices(["tap", "hold", "drag", "pinch", "key", "wait", "focus"], [40, 15, 12, 6, 6, 10, 2])[0]
        # Half the seeds go straight into a model, the others find their way by tapping.
        if n == 5 and seed_opens:
            kind = "open"
        x, y = rng.randrange(0, 1080), rng.randrange(0, 1920)
        if kind == "tap":
            yield f"tap {x} {y}"
            planned += 2 / 60
        elif kind == "hold":
            s = round(rng.uniform(0.1, 2.0), 2)
            yield f"press {x} {y}"
            yield f"wait {s}"
            yield "release"
            planned += s + 2 / 60
        elif kind == "drag":
            yield f"press {x} {y}"
            for _ in range(rng.randrange(1, 6)):
                yield f"move {rng.randrange(0, 1080)} {rng.randrange(0, 1920)}"
            yield "release"
            planned += 0.1
        elif kind == "pinch":
            yield f"pinch {round(rng.uniform(0.5, 2.0), 2)}"
            planned += 0.2
        elif kind == "key":
            yield f"key {rng.choice(['escape', 'space', 'return', 'a'])}"
            planned += 2 / 60
        elif kind == "open":
            yield f"open {rng.choice(names)}"
            planned += 1 / 60
        elif kind == "focus":
            yield "focus lost"
            yield "focus gained"
        else:
            s = round(rng.uniform(0.1, 3.0), 2)
            yield f"wait {s}"
            planned += s
        n += 1
        yield f"dump step-{n:07d}.json"


def check(dump_file, names, shapes, seen_errors, coverage):
    dump = json.load(open(dump_file))
    problems = []
    for line in dump.get("log", []):
        if line["level"] != "error" or line["text"] in seen_errors:
            continue
        seen_errors.add(line["text"])
        if not any(re.search(p, line["text"]) for p in EXPECTED_ERRORS):
            problems.append("error logged: " + line["text"])
    record = dump.get("save", {}).get("DataAllModel", {"DataAll": []})
    for number, model in record["DataAll"]:
        name = names.get(number)
        shape = shapes.setdefault(name, template_shape(name)) if name else None
        if shape is None:
            problems.append(f"model number {number} has no template")
            continue
        for key, part in model["DataPartTheModel"]:
            ids = part["listIdMarblesFillColor"]
            if key not in shape:
                problems.append(f"{name}: part {key} is not in the template")
            elif len(set(ids)) != len(ids) or any(i < 0 or i >= shape[key] for i in ids):
                problems.append(f"{name}: part {key} holds ids that do not fit its {shape[key]} marbles")
    if any(v.startswith("Popup") for v in dump.get("visible", [])):
        coverage["popup"] = True
    gameplay = dump.get("gameplay") or {}
    if isinstance(gameplay, dict) and (gameplay.get("currentPart") or 0) > 0:
        coverage["part"] = True
    return problems


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, seed = os.path.abspath(sys.argv[1]), int(sys.argv[2])
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 60
    names = type_model_names()
    rng = random.Random(seed)
    work = tempfile.mkdtemp(prefix="mosaic-monkey-", dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    try:
        script = os.path.join(work, "monkey.script")
        with open(script, "w") as out:
            out.write("network on\n")
            for line in steps(rng, seconds, sorted(v for v in names.values() if v != "None"), seed % 2 == 0):
                out.write(line + "\n")
        run = subprocess.run([program, "--headless", "--seed", str(seed), "--data-dir", os.path.join(work, "data"),
                              "--script", script], cwd=work, capture_output=True, text=True)
        shapes, seen, coverage, problems = {}, set(), {"popup": False, "part": False}, []
        dumps = sorted(glob.glob(os.path.join(work, "step-*.json")))
        for dump_file in dumps:
            for p in check(dump_file, names, shapes, seen, coverage):
                problems.append(f"{os.path.basename(dump_file)}: {p}")
        if run.returncode != 0:
            problems.append(f"the game exited with {run.returncode}: {run.stderr.strip()[-2000:]}")
        print(f"monkey seed {seed}: {len(dumps)} steps over {seconds:g} s of game time, "
              f"popup {'seen' if coverage['popup'] else 'never seen'}, "
              f"part {'finished' if coverage['part'] else 'never finished'}, {len(problems)} problem(s)")
        for p in problems[:20]:
            print("  " + p)
        if problems:
            return 1
        if not (coverage["popup"] and coverage["part"]):
            print(f"monkey seed {seed}: too weak (it never opened a popup or never finished a part)")
            return 3
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
