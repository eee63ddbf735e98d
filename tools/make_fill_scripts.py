#!/usr/bin/env python3
"""Writes the end-to-end scripts that colour every model of the catalogue from start to finish, headless:
tests/e2e/content_fill_1.script ... content_fill_4.script, the models shared out so the scripts take about
the same time. Each model is opened, filled by a held finger (continuing each progress popup as it comes),
checked finished, and left through the gold popup for the next one. The rating prompt that comes with the
first quarter (or, for a model without quarters, the win) of a script is answered with three stars, which ends
its offers for the rest of that script.

The holds are timed from the prepared templates the way the game fills them: a press fills once it has been
held a second, then one ball every other frame (30 a second), each landing 0.3 s after its launch; a new
quarter of progress (a part completed, the bar reaching the next 25 %) pauses play under the progress popup.
Run it again after the models change.

Usage: tools/make_fill_scripts.py [SCRIPTS]     (Python 3 standard library only)
"""
import json
import os
import struct
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
BALLS_A_SECOND = 30.0
PRESS_DELAY = 1.0      # a press fills once it has been held this long
LANDING = 0.3
MAX_ANNOUNCED = 0.98   # the bar announces no quarter once it is this full


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def segments(part_sizes):
    """Marbles between progress popups: the game's float arithmetic, part by part."""
    step = f32(1.0 / len(part_sizes))
    fill, number, run, out = 0.0, 0, 0, []
    for size in part_sizes:
        run += size
        fill = min(1.0, f32(fill + step))
        reached = 3 if fill >= 0.75 else 2 if fill >= 0.5 else 1 if fill >= 0.25 else 0
        if reached > number and fill <= MAX_ANNOUNCED:
            out.append(run)
            run = 0
        number = max(number, reached)
    out.append(run)
    return out


def hold_for(marbles, parts):
    seconds = PRESS_DELAY + marbles / BALLS_A_SECOND + LANDING
    return round(seconds * 1.08 + 0.25 * parts + 1.0, 1)


RATE = ["expect /visible contains PopupRate", "tap RateStar3", "wait 0.3", "tap RateFeedbackClose", "wait 0.3"]


def model_lines(name, template, rate):
    """The model's lines; `rate`: answer the rating prompt at its first offer in this model."""
    sizes = [len(p["marbles"]) for p in template["parts"]]
    runs = segments(sizes)
    lines = [f"# {name}: {len(sizes)} parts, {sum(sizes)} marbles", f"open {name}",
             f"expect /gameplay/model/type == {name}"]
    for i, run in enumerate(runs):
        lines.append(f"hold {hold_for(run, len(sizes))}")
        if i < len(runs) - 1:
            if rate:
                lines += RATE
                rate = False
            lines.append("tap PopupProcessController/Card/btnContinue")
    lines += ["wait 1", "expect /gameplay/model/isDone == true", "expect /gameplay/ballsInFlight == 0", "wait 5"]
    if rate:
        lines += RATE
    lines += ["expect /visible contains PopupRVGold", "tap PopupRVGold/Card/btnContinue", "wait 1",
              "expect /gameplay/active == false", ""]
    return lines


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 4
    with open(os.path.join(ROOT, "content", "Data", "ListTypeModels.json")) as f:
        lists = json.load(f)
    models = []
    for key, folder in (("ListTypeModelsBall", "PrefabModelBall"), ("ListTypeModelsBrick", "PrefabModelBrick")):
        for name in lists[key]:
            with open(os.path.join(ROOT, "content", folder, name + ".json")) as f:
                template = json.load(f)
                marbles = sum(len(p["marbles"]) for p in template["parts"])
                models.append((name, template, marbles))
    # Largest first into the lightest script: the scripts come out about even.
    scripts = [[] for _ in range(count)]
    loads = [0] * count
    for name, template, marbles in sorted(models, key=lambda m: -m[2]):
        i = loads.index(min(loads))
        scripts[i].append((name, template))
        loads[i] += marbles
    order = {m[0]: k for k, m in enumerate(models)}
    for i, script in enumerate(scripts, 1):
        script.sort(key=lambda s: order[s[0]])
        script = [(name, model_lines(name, template, k == 0)) for k, (name, template) in enumerate(script)]
        path = os.path.join(ROOT, "tests", "e2e", f"content_fill_{i}.script")
        head = [f"# Colours {len(script)} models of the catalogue from start to finish (written by "
                "tools/make_fill_scripts.py).", "# No ad fills, so nothing covers the popups it taps.", "ads all fill 0",
                "network on", ""]
        with open(path, "w") as f:
            f.write("\n".join(head + [line for _, lines in script for line in lines]))
        print(f"{path}: {len(script)} models, {loads[i - 1]} marbles")


if __name__ == "__main__":
    main()
