"""Every model of the game with how it is made, and the catalogue files written from the same table: the
ball catalogue with its categories, the brick catalogue, and the screens' model lists."""
import os

from . import emoji, flags, food, fruits, gridtext, traffic, vehicles
from .palette import ROOT

SOURCES = os.path.join(ROOT, "tools", "models", "src")


class Entry:
    def __init__(self, name, build=None, parts=None, landscape=False):
        self.name = name
        self.build_fn = build
        self.parts = parts
        self.landscape = landscape

    def build(self):
        """(model, bands or None, parts or None, landscape)."""
        if self.build_fn is None:
            g = gridtext.load(os.path.join(SOURCES, self.name + ".txt"))
            return gridtext.build(g), None, g.parts, g.landscape
        made = self.build_fn()
        model, bands = made if isinstance(made, tuple) else (made, None)
        if model.name != self.name:
            raise ValueError(f"{self.name}: its generator made {model.name}")
        return model, bands, self.parts, self.landscape


# In TypeModel order (its numbers are stored in saves). A name without a generator is a text grid in SOURCES.
MODELS = [
    Entry("Emoji_angry", emoji.emoji_angry),
    Entry("Emoji_boxgiftv2", emoji.emoji_gift),
    Entry("Emoji_Demon", emoji.emoji_demon),
    Entry("Emoji_eyes_heart", emoji.emoji_heart_eyes),
    Entry("Emoji_HeadBandage", emoji.emoji_head_bandage),
    Entry("Emoji_heart", emoji.emoji_heart),
    Entry("Emoji_mask", emoji.emoji_mask),
    Entry("Emoji_Poop", emoji.emoji_poop),
    Entry("Emoji_Robot", emoji.emoji_robot),
    Entry("Flag_Brazil", flags.flag_brazil, landscape=True),
    Entry("Flag_England", flags.flag_england, landscape=True),
    Entry("Flag_France", flags.flag_france, landscape=True),
    Entry("Flag_Norway", flags.flag_norway, landscape=True),
    Entry("Flag_Portuga", flags.flag_portugal, landscape=True),
    Entry("Flag_Sweden", flags.flag_sweden, landscape=True),
    Entry("Flag_Switzerland", flags.flag_switzerland, landscape=True),
    Entry("Flag_UK", flags.flag_uk, landscape=True),
    Entry("Flag_USA", flags.flag_usa, landscape=True),
    Entry("Flag_VIE", flags.flag_vietnam, landscape=True),
    Entry("Fruit_Apple", fruits.fruit_apple),
    Entry("Fruit_Avocado", fruits.fruit_avocado),
    Entry("Fruit_Banana", fruits.fruit_banana),
    Entry("Fruit_Chili", fruits.fruit_chili),
    Entry("Fruit_Lemon", fruits.fruit_lemon),
    Entry("Fruit_Orange", fruits.fruit_orange),
    Entry("Fruit_Pinapple", fruits.fruit_pineapple),
    Entry("Fruit_Strawberry", fruits.fruit_strawberry),
    Entry("Fruit_Watermelon", fruits.fruit_watermelon),
    Entry("Traffic_bus", traffic.traffic_bus),
    Entry("Traffic_car", traffic.traffic_car),
    Entry("Traffic_excavator", traffic.traffic_excavator),
    Entry("Traffic_F1", traffic.traffic_f1),
    Entry("Traffic_light", traffic.traffic_light),
    Entry("Traffic_moto", traffic.traffic_moto),
    Entry("Traffic_taxi", traffic.traffic_taxi),
    Entry("Traffic_truck", traffic.traffic_truck),
    Entry("Traffic_vehicle", traffic.traffic_vehicle),
    Entry("Traffic_vespa", traffic.traffic_vespa),
    Entry("brick_emoji_bigsmile"),
    Entry("brick_emoji_eyeheart"),
    Entry("brick_emoji_fire"),
    Entry("brick_emoji_glass"),
    Entry("brick_emoji_heart", emoji.brick_heart),
    Entry("brick_emoji_kiss"),
    Entry("brick_emoji_poop"),
    Entry("brick_emoji_smile"),
    Entry("brick_emoji_stuck_out"),
    Entry("brick_emoji_zzz"),
    Entry("brickfood_CHEESE", food.brickfood_cheese),
    Entry("brickfood_EGG", food.brickfood_egg),
    Entry("brickfood_fizza", food.brickfood_pizza),
    Entry("brickfood_pancake", food.brickfood_pancake),
    Entry("brickfood_sushi", food.brickfood_sushi),
    Entry("brick_airplane", vehicles.brick_airplane),
    Entry("brick_bike", vehicles.brick_bike),
    Entry("brick_cargreen", vehicles.brick_cargreen),
    Entry("brick_carred", vehicles.brick_carred),
    Entry("brick_carskin", vehicles.brick_carskin),
    Entry("brick_helicopter", vehicles.brick_helicopter),
    Entry("brick_moto", vehicles.brick_moto),
    Entry("brick_ship", vehicles.brick_ship),
    Entry("brick_spaceship", vehicles.brick_spaceship),
    Entry("brick_vehicle", vehicles.brick_vehicle),
    Entry("brickfood_croissant", food.brickfood_croissant),
    Entry("brickfood_buger", food.brickfood_burger),
    Entry("brickfood_hotdog", food.brickfood_hotdog),
]

# The ball screen's categories in TypeCatergory order, each with its models in display order.
CATEGORIES = {
    "Flag": ["Flag_USA", "Flag_UK", "Flag_France", "Flag_Brazil", "Flag_Switzerland", "Flag_Sweden", "Flag_Norway",
             "Flag_England", "Flag_Portuga", "Flag_VIE"],
    "Fruit": ["Fruit_Apple", "Fruit_Strawberry", "Fruit_Banana", "Fruit_Watermelon", "Fruit_Orange", "Fruit_Pinapple",
              "Fruit_Lemon", "Fruit_Avocado", "Fruit_Chili"],
    "Emoji": ["Emoji_heart", "Emoji_eyes_heart", "Emoji_Poop", "Emoji_angry", "Emoji_Demon", "Emoji_Robot", "Emoji_mask",
              "Emoji_HeadBandage", "Emoji_boxgiftv2"],
    "Trafic": ["Traffic_car", "Traffic_taxi", "Traffic_bus", "Traffic_F1", "Traffic_truck", "Traffic_moto",
               "Traffic_vespa", "Traffic_excavator", "Traffic_vehicle", "Traffic_light"],
}

# The brick screen's one list, in display order.
BRICK_LIST = [
    "brick_emoji_smile", "brick_emoji_bigsmile", "brick_emoji_eyeheart", "brick_emoji_heart", "brick_emoji_kiss",
    "brick_emoji_glass", "brick_emoji_stuck_out", "brick_emoji_zzz", "brick_emoji_poop", "brick_emoji_fire",
    "brickfood_buger", "brickfood_fizza", "brickfood_hotdog", "brickfood_sushi", "brickfood_pancake",
    "brickfood_croissant", "brickfood_EGG", "brickfood_CHEESE",
    "brick_carred", "brick_cargreen", "brick_carskin", "brick_moto", "brick_bike", "brick_helicopter",
    "brick_airplane", "brick_ship", "brick_spaceship", "brick_vehicle",
]


def native_ad_slots():
    """What the screens' layouts hold: one slot per three tiles of the longest category list and of the brick
    list, and the grid's one slot among the category tiles."""
    return {"ListModel": max(len(v) for v in CATEGORIES.values()) // 3,
            "PopupChooseModelBall": 1 if len(CATEGORIES) >= 2 else 0,
            "PopupChooseModelBrick": len(BRICK_LIST) // 3}


def asset_models(names):
    return {n: {"SpriteModelFullColor": f"Sprites/Models/{n}_full", "SpriteModelDefault": f"Sprites/Models/{n}_default"}
            for n in names}


def ball_catalogue():
    names = [n for models in CATEGORIES.values() for n in models]
    return {"AssetModels": asset_models(names), "Catergorys": CATEGORIES,
            "IconsCatergory": {c: f"Sprites/Category/{c}" for c in CATEGORIES}}


def brick_catalogue():
    return {"AssetModels": asset_models(BRICK_LIST)}


def model_lists():
    return {"ListTypeModelsBall": [n for models in CATEGORIES.values() for n in models],
            "ListTypeModelsBrick": BRICK_LIST,
            "NativeAdSlots": native_ad_slots()}


# What the tiles say: a player's words, while saves, events and nodes keep the names above.
MODEL_NAMES = {
    "Emoji_angry": "Angry", "Emoji_boxgiftv2": "Gift Box", "Emoji_Demon": "Little Devil",
    "Emoji_eyes_heart": "Heart Eyes", "Emoji_HeadBandage": "Bandaged", "Emoji_heart": "Heart",
    "Emoji_mask": "Face Mask", "Emoji_Poop": "Poop", "Emoji_Robot": "Robot",
    "Flag_Brazil": "Brazil", "Flag_England": "England", "Flag_France": "France", "Flag_Norway": "Norway",
    "Flag_Portuga": "Portugal", "Flag_Sweden": "Sweden", "Flag_Switzerland": "Switzerland",
    "Flag_UK": "United Kingdom", "Flag_USA": "United States", "Flag_VIE": "Vietnam",
    "Fruit_Apple": "Apple", "Fruit_Avocado": "Avocado", "Fruit_Banana": "Banana", "Fruit_Chili": "Chili",
    "Fruit_Lemon": "Lemon", "Fruit_Orange": "Orange", "Fruit_Pinapple": "Pineapple",
    "Fruit_Strawberry": "Strawberry", "Fruit_Watermelon": "Watermelon",
    "Traffic_bus": "Bus", "Traffic_car": "Car", "Traffic_excavator": "Excavator", "Traffic_F1": "Racing Car",
    "Traffic_light": "Traffic Light", "Traffic_moto": "Motorbike", "Traffic_taxi": "Taxi",
    "Traffic_truck": "Truck", "Traffic_vehicle": "Tractor", "Traffic_vespa": "Scooter",
    "brick_emoji_bigsmile": "Big Smile", "brick_emoji_eyeheart": "Heart Eyes", "brick_emoji_fire": "Fire",
    "brick_emoji_glass": "Sunglasses", "brick_emoji_heart": "Heart", "brick_emoji_kiss": "Kiss",
    "brick_emoji_poop": "Poop", "brick_emoji_smile": "Smile", "brick_emoji_stuck_out": "Tongue Out",
    "brick_emoji_zzz": "Sleepy",
    "brickfood_CHEESE": "Cheese", "brickfood_EGG": "Fried Egg", "brickfood_fizza": "Pizza",
    "brickfood_pancake": "Pancakes", "brickfood_sushi": "Sushi", "brickfood_croissant": "Croissant",
    "brickfood_buger": "Burger", "brickfood_hotdog": "Hot Dog",
    "brick_airplane": "Airplane", "brick_bike": "Bicycle", "brick_cargreen": "Green Car", "brick_carred": "Red Car",
    "brick_carskin": "Beetle", "brick_helicopter": "Helicopter", "brick_moto": "Motorbike", "brick_ship": "Ship",
    "brick_spaceship": "Spaceship", "brick_vehicle": "Ambulance",
}
CATEGORY_NAMES = {"Flag": "Flags", "Fruit": "Fruits", "Emoji": "Emoji", "Trafic": "Traffic"}


def display_names():
    missing = [e.name for e in MODELS if e.name not in MODEL_NAMES] + [c for c in CATEGORIES if c not in CATEGORY_NAMES]
    if missing:
        raise ValueError("no display name for " + ", ".join(missing))
    return {"Models": {e.name: MODEL_NAMES[e.name] for e in MODELS},
            "Categories": {c: CATEGORY_NAMES[c] for c in CATEGORIES}}
