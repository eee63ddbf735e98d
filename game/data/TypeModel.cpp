// The model names in value order.
#include "game/data/TypeModel.h"

#include "game/data/EnumNames.h"

namespace game {
namespace {

// clang-format off
constexpr EnumNames<TypeModel, kTypeModelCount> kModelNames(std::array<std::string_view, kTypeModelCount>{
    "Emoji_angry",
    "Emoji_boxgiftv2",
    "Emoji_Demon",
    "Emoji_eyes_heart",
    "Emoji_HeadBandage",
    "Emoji_heart",
    "Emoji_mask",
    "Emoji_Poop",
    "Emoji_Robot",
    "Flag_Brazil",
    "Flag_England",
    "Flag_France",
    "Flag_Norway",
    "Flag_Portuga",
    "Flag_Sweden",
    "Flag_Switzerland",
    "Flag_UK",
    "Flag_USA",
    "Flag_VIE",
    "Fruit_Apple",
    "Fruit_Avocado",
    "Fruit_Banana",
    "Fruit_Chili",
    "Fruit_Lemon",
    "Fruit_Orange",
    "Fruit_Pinapple",
    "Fruit_Strawberry",
    "Fruit_Watermelon",
    "Traffic_bus",
    "Traffic_car",
    "Traffic_excavator",
    "Traffic_F1",
    "Traffic_light",
    "Traffic_moto",
    "Traffic_taxi",
    "Traffic_truck",
    "Traffic_vehicle",
    "Traffic_vespa",
    "brick_emoji_bigsmile",
    "brick_emoji_eyeheart",
    "brick_emoji_fire",
    "brick_emoji_glass",
    "brick_emoji_heart",
    "brick_emoji_kiss",
    "brick_emoji_poop",
    "brick_emoji_smile",
    "brick_emoji_stuck_out",
    "brick_emoji_zzz",
    "brickfood_CHEESE",
    "brickfood_EGG",
    "brickfood_fizza",
    "brickfood_pancake",
    "brickfood_sushi",
    "brick_airplane",
    "brick_bike",
    "brick_cargreen",
    "brick_carred",
    "brick_carskin",
    "brick_helicopter",
    "brick_moto",
    "brick_ship",
    "brick_spaceship",
    "brick_vehicle",
    "brickfood_croissant",
    "brickfood_buger",
    "brickfood_hotdog",
    "None",
});
// clang-format on

}  // namespace

// The table entries are string literals, so the text of a model name lives for the whole run.
std::string_view NameOf(TypeModel type) {
    return kModelNames.Name(type);
}
// "None" is itself an entry, so a found name is not yet a real model; callers that need one must
// test for it, as Prepare does.
std::optional<TypeModel> TypeModelFromName(std::string_view name) {
    return kModelNames.FromName(name);
}
// A name's place in the table is its value, counted from 0: "Emoji_angry" is 0 and "Flag_Brazil"
// is 9. Inserting or moving a name shifts the ones after it.
std::optional<TypeModel> TypeModelFromValue(int value) {
    return kModelNames.FromValue(value);
}

// Relies on the enum's order: ball models first, brick models from kFirstBrickModel on, then None.
// A new model must go inside its own range to get the right material. None itself, negative values
// and values beyond it fall through both tests and give ModelMaterial::None.
ModelMaterial MaterialOf(TypeModel type) {
    const int value = static_cast<int>(type);
    if (value >= 0 && value < kFirstBrickModel) return ModelMaterial::Ball;
    if (value >= kFirstBrickModel && value < static_cast<int>(TypeModel::None)) return ModelMaterial::Brick;
    return ModelMaterial::None;
}

}  // namespace game
