// One value per model of the catalogue. The name is the file name of the model's template and part of
// analytics event names; the number is stored in saves. Neither may change.
#pragma once
#include <optional>
#include <string_view>

#include "game/data/ModelMaterial.h"

namespace game {

enum class TypeModel : int {
    Emoji_angry = 0,
    Emoji_boxgiftv2 = 1,
    Emoji_Demon = 2,
    Emoji_eyes_heart = 3,
    Emoji_HeadBandage = 4,
    Emoji_heart = 5,
    Emoji_mask = 6,
    Emoji_Poop = 7,
    Emoji_Robot = 8,
    Flag_Brazil = 9,
    Flag_England = 10,
    Flag_France = 11,
    Flag_Norway = 12,
    Flag_Portuga = 13,
    Flag_Sweden = 14,
    Flag_Switzerland = 15,
    Flag_UK = 16,
    Flag_USA = 17,
    Flag_VIE = 18,
    Fruit_Apple = 19,
    Fruit_Avocado = 20,
    Fruit_Banana = 21,
    Fruit_Chili = 22,
    Fruit_Lemon = 23,
    Fruit_Orange = 24,
    Fruit_Pinapple = 25,
    Fruit_Strawberry = 26,
    Fruit_Watermelon = 27,
    Traffic_bus = 28,
    Traffic_car = 29,
    Traffic_excavator = 30,
    Traffic_F1 = 31,
    Traffic_light = 32,
    Traffic_moto = 33,
    Traffic_taxi = 34,
    Traffic_truck = 35,
    Traffic_vehicle = 36,
    Traffic_vespa = 37,
    brick_emoji_bigsmile = 38,
    brick_emoji_eyeheart = 39,
    brick_emoji_fire = 40,
    brick_emoji_glass = 41,
    brick_emoji_heart = 42,
    brick_emoji_kiss = 43,
    brick_emoji_poop = 44,
    brick_emoji_smile = 45,
    brick_emoji_stuck_out = 46,
    brick_emoji_zzz = 47,
    brickfood_CHEESE = 48,
    brickfood_EGG = 49,
    brickfood_fizza = 50,
    brickfood_pancake = 51,
    brickfood_sushi = 52,
    brick_airplane = 53,
    brick_bike = 54,
    brick_cargreen = 55,
    brick_carred = 56,
    brick_carskin = 57,
    brick_helicopter = 58,
    brick_moto = 59,
    brick_ship = 60,
    brick_spaceship = 61,
    brick_vehicle = 62,
    brickfood_croissant = 63,
    brickfood_buger = 64,
    brickfood_hotdog = 65,
    None = 66,
};

constexpr int kTypeModelCount = 67;   // None included
constexpr int kFirstBrickModel = 38;  // 0-37 are ball models, 38-65 brick models

std::string_view NameOf(TypeModel type);                            // "Flag_USA"; "" for a value out of range
std::optional<TypeModel> TypeModelFromName(std::string_view name);  // exact, case-sensitive; None included
std::optional<TypeModel> TypeModelFromValue(int value);             // 0-66
// Ball for 0-37, Brick for 38-65, None for None.
ModelMaterial MaterialOf(TypeModel type);

}  // namespace game
