// The content enumerations: their numbers are stored in saves, their names are paths, script words and event
// names, so both must stay exactly as they are.
#include <gtest/gtest.h>

#include <set>

#include "game/data/ModelMaterial.h"
#include "game/data/TypeCatergory.h"
#include "game/data/TypeModel.h"
#include "game/data/TypePart.h"

using namespace game;

namespace {

// Pins the numbers and spellings of the content enums through their lookup functions. The first
// test casts enumerators to their numbers; the next walks the model numbers from 0 up to
// kTypeModelCount, going from number to enumerator to name and back. The others feed the lookups
// names and numbers they must reject, and check which material a model's number falls under. The
// tests share no state, so their order does not matter.
TEST(Enumerations, NumbersAreTheStoredOnes) {
    EXPECT_EQ(static_cast<int>(ModelMaterial::Ball), 0);
    EXPECT_EQ(static_cast<int>(ModelMaterial::Brick), 1);
    EXPECT_EQ(static_cast<int>(ModelMaterial::None), 2);
    EXPECT_EQ(static_cast<int>(TypeCatergory::Flag), 0);
    EXPECT_EQ(static_cast<int>(TypeCatergory::Trafic), 3);
    EXPECT_EQ(static_cast<int>(TypeCatergory::None), 4);
    EXPECT_EQ(static_cast<int>(TypePart::Part_1), 0);
    EXPECT_EQ(static_cast<int>(TypePart::Part_24), 23);
    EXPECT_EQ(static_cast<int>(TypePart::Part_100), 99);
    EXPECT_EQ(TypePart::None, TypePart::Part_24);

    // A sample of the numbers, not the whole enum. An enumerator inserted in the middle shifts the
    // later ones: one added before Flag_Brazil would make it 10 and fail here. None is 66, one
    // past brickfood_hotdog.
    const std::pair<TypeModel, int> models[] = {
        {TypeModel::Emoji_angry, 0},
        {TypeModel::Emoji_Robot, 8},
        {TypeModel::Flag_Brazil, 9},
        {TypeModel::Flag_Portuga, 13},
        {TypeModel::Flag_USA, 17},
        {TypeModel::Flag_VIE, 18},
        {TypeModel::Fruit_Pinapple, 25},
        {TypeModel::Traffic_bus, 28},
        {TypeModel::Traffic_vespa, 37},
        {TypeModel::brick_emoji_bigsmile, 38},
        {TypeModel::brick_emoji_smile, 45},
        {TypeModel::brickfood_fizza, 50},
        {TypeModel::brick_airplane, 53},
        {TypeModel::brick_vehicle, 62},
        {TypeModel::brickfood_croissant, 63},
        {TypeModel::brickfood_buger, 64},
        {TypeModel::brickfood_hotdog, 65},
        {TypeModel::None, 66},
    };
    for (const auto& [type, number] : models) EXPECT_EQ(static_cast<int>(type), number) << NameOf(type);
}

TEST(Enumerations, EveryModelNameRoundTripsAndIsUnique) {
    std::set<std::string_view> names;
    for (int i = 0; i < kTypeModelCount; ++i) {
        const auto type = TypeModelFromValue(i);
        ASSERT_TRUE(type);
        const std::string_view name = NameOf(*type);
        ASSERT_FALSE(name.empty()) << i;
        // type is known to hold a value here, so a name that is not found fails the comparison as
        // well.
        EXPECT_EQ(TypeModelFromName(name), type) << name;
        EXPECT_TRUE(names.insert(name).second) << name;
    }
    EXPECT_EQ(NameOf(TypeModel::Flag_USA), "Flag_USA");
    EXPECT_EQ(NameOf(TypeModel::Traffic_bus), "Traffic_bus");
    EXPECT_EQ(NameOf(TypeModel::brickfood_fizza), "brickfood_fizza");
    EXPECT_EQ(NameOf(TypeModel::brickfood_CHEESE), "brickfood_CHEESE");
}

TEST(Enumerations, UnknownNamesAndValuesFailClearly) {
    // Lookup is exact: another letter case, a trailing space or a corrected spelling makes a
    // different name, and the digits of a stored number are not a name.
    for (const char* bad : {"", "flag_usa", "Flag_USA ", "Flag_Portugal", "Traffic_Bus", "17"})
        EXPECT_FALSE(TypeModelFromName(bad)) << bad;
    EXPECT_FALSE(TypeModelFromValue(-1));
    // 67 is one past None, which is 66.
    EXPECT_FALSE(TypeModelFromValue(67));
    EXPECT_EQ(NameOf(static_cast<TypeModel>(67)), "");
    EXPECT_EQ(ModelMaterialFromName("Brick"), ModelMaterial::Brick);
    EXPECT_FALSE(ModelMaterialFromName("brick"));
    EXPECT_FALSE(ModelMaterialFromValue(3));
    EXPECT_EQ(TypeCatergoryFromName("Trafic"), TypeCatergory::Trafic);
    EXPECT_FALSE(TypeCatergoryFromName("Traffic"));
    EXPECT_EQ(NameOf(TypeCatergory::Emoji), "Emoji");
}

// The split lies between 37 and 38: Traffic_vespa is still Ball, brick_emoji_bigsmile is already
// Brick, and None belongs to neither.
TEST(Enumerations, MaterialOfAModelFollowsItsNumber) {
    EXPECT_EQ(MaterialOf(TypeModel::Emoji_angry), ModelMaterial::Ball);
    EXPECT_EQ(MaterialOf(TypeModel::Traffic_vespa), ModelMaterial::Ball);
    EXPECT_EQ(MaterialOf(TypeModel::brick_emoji_bigsmile), ModelMaterial::Brick);
    EXPECT_EQ(MaterialOf(TypeModel::brickfood_hotdog), ModelMaterial::Brick);
    EXPECT_EQ(MaterialOf(TypeModel::None), ModelMaterial::None);
}

}  // namespace
