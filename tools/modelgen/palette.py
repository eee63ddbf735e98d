"""The palette as the generators see it: short colour names ("red") for the material names of
content/Data/DataAsset.json ("M03_red"), whose characters 2-3 are the colour key."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSET = os.path.join(ROOT, "content", "Data", "DataAsset.json")


def load(path=ASSET):
    """[(key, short name, material name, "#RRGGBB")] in key order."""
    with open(path) as f:
        materials = json.load(f)["listMaterials"]
    out = []
    for key, m in enumerate(materials):
        name = m["name"]
        if int(name[1:3]) != key:
            raise ValueError(f"{path}: listMaterials[{key}] is named {name}; characters 2-3 must be {key:02d}")
        out.append((key, name[4:], name, m["color"]))
    return out


_BY_NAME = {short: (key, material, colour) for key, short, material, colour in load()}


def material(name):
    """"red" -> "M03_red"; an unknown name is an error naming the palette's colours."""
    if name not in _BY_NAME:
        raise KeyError(f"unknown colour '{name}'; the palette has: {', '.join(sorted(_BY_NAME))}")
    return _BY_NAME[name][1]


def key(name):
    material(name)
    return _BY_NAME[name][0]


def hex_colour(name):
    material(name)
    return _BY_NAME[name][2]


def names():
    return list(_BY_NAME)
