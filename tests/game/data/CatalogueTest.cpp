// The palette and the catalogues: the shipped content reads cleanly, and bad entries fall back one by one
// with the file and the field named.
#include <gtest/gtest.h>

#include <set>

#include "DataTestSupport.h"
#include "engine/core/Resources.h"
#include "game/data/DataAsset.h"
#include "game/data/DataConfigBall.h"
#include "game/data/JsonReader.h"
#include "game/data/ModelMaterialData.h"

using namespace game;
using nlohmann::json;

namespace {

// The reader gathers errors instead of stopping at the first, so a failure prints all that is
// wrong with the shipped palette.
TEST(Catalogue, ShippedPaletteHasDistinctColoursAndANeutralBase) {
    engine::Resources resources(data_test::ContentDir());
    JsonReader reader("Data/DataAsset", false);
    DataAsset asset;
    asset.ReadJson(*resources.LoadJson(DataAsset::kResourcePath), reader);
    EXPECT_TRUE(reader.errors().empty()) << json(reader.errors()).dump(1);
    // A lower bound, so colours can be added without touching this test.
    ASSERT_GE(asset.paletteSize(), 18);
    std::set<std::tuple<float, float, float>> colours;
    // Alpha is left out of the comparison: two entries that differ only in transparency count as
    // the same colour.
    for (const auto& m : asset.listMaterials) colours.insert({m->color().r, m->color().g, m->color().b});
    EXPECT_EQ(colours.size(), asset.listMaterials.size());
    // The uncoloured look: a muted slate, see-through and matte, so that no coloured piece is taken for it (how
    // far it stays from each palette colour is the content validator's check).
    const engine::Material& base = *asset.listMaterials[0];
    const glm::vec3 rgb(base.color());
    // The gap between the strongest and weakest channel measures how grey the colour is. For
    // example, (0.45, 0.50, 0.53) has a gap of 0.08 and passes, while (0.3, 0.5, 0.6) has 0.3 and
    // fails.
    EXPECT_LT(glm::max(rgb.r, glm::max(rgb.g, rgb.b)) - glm::min(rgb.r, glm::min(rgb.g, rgb.b)), 0.1f);
    EXPECT_LT(base.color().a, 1.0f);
    EXPECT_EQ(base.GetFloat("_Matte"), 1.0f);
    // Palette names carry their own key, as the authoring convention reads it.
    for (int key = 0; key < asset.paletteSize(); ++key)
        EXPECT_EQ(asset.listMaterials[key]->name().substr(1, 2), (key < 10 ? "0" : "") + std::to_string(key));
    EXPECT_EQ(asset.MeshDefault->shape(), engine::MeshShape::Sphere);
    EXPECT_EQ(asset.MeshNamed("MeshDefaultBrick")->shape(), engine::MeshShape::Brick);
    // A key with no entry gives the base material at key 0, not null.
    EXPECT_EQ(asset.Palette(99), asset.listMaterials[0]);
}

// Entry 1 has an unreadable colour and entry 2 is not an object at all. Both are reported and
// replaced, and reading goes on to entry 3, which must arrive whole.
TEST(Catalogue, BadPaletteEntriesFallBackOneByOne) {
    JsonReader reader("Data/DataAsset", false);
    DataAsset asset;
    asset.ReadJson(
        json::parse(
            R"({"listMaterials": [{"name": "M00", "color": "#DDDDDD"}, {"name": "M01", "color": "red"},
        7, {"name": "M03", "color": "#0000FF", "renderQueue": 3004, "floats": {"_Surface": 1}}],
        "MaterialWhiteDefault": {"name": "W", "color": "#FFFFFF"}, "MeshDefault": {"name": "Ball", "shape": "Cone"}})"),
        reader);
    ASSERT_EQ(asset.paletteSize(), 4);  // a bad entry keeps its key, so later keys keep their colours
    // The six-digit colour form carries no alpha, so the material comes out opaque.
    EXPECT_EQ(asset.listMaterials[3]->color(), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(asset.listMaterials[3]->renderQueue(), 3004);
    EXPECT_EQ(asset.listMaterials[3]->GetFloat("_Surface"), 1.0f);
    // The replaced entry has no name to read, so it gets one made from its key, in the form the
    // shipped palette uses.
    EXPECT_EQ(asset.listMaterials[2]->name(), "M02");
    // Fields absent from the JSON still get an object, and a mesh with an unknown shape becomes a
    // sphere.
    ASSERT_TRUE(asset.MaterialBlackDefault);
    ASSERT_TRUE(asset.MeshDefaultBrick);
    EXPECT_EQ(asset.MeshDefault->shape(), engine::MeshShape::Sphere);
    // The whole list is compared, so an extra error or a change in the reading order fails too. A
    // bad field inside an entry is named down to the field, as in listMaterials[1].color.
    const std::vector<std::string> expected = {
        "Data/DataAsset: listMaterials[1].color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found a "
        "text",
        "Data/DataAsset: listMaterials[2]: expected a material {\"name\", \"color\"}, found number",
        "Data/DataAsset: MaterialBlackDefault: missing",
        "Data/DataAsset: MeshDefault.shape: expected \"Sphere\", \"Brick\" or \"Quad\", found \"Cone\"",
        "Data/DataAsset: MeshDefaultBrick: missing",
        "Data/DataAsset: SpriteItemColorBucketBall: missing",
        "Data/DataAsset: SpriteItemColorBucketBrick: missing",
    };
    EXPECT_EQ(reader.errors(), expected);

    // Even an empty list leaves one material, so the fallback to key 0 has something to return.
    DataAsset empty;
    JsonReader none("x", false);
    empty.ReadJson(json::parse(R"({"listMaterials": []})"), none);
    EXPECT_EQ(empty.paletteSize(), 1);
}

// The enum names and the content files must agree. A model listed without a template file fails
// here by name, so a new catalogue entry needs its template added with it.
TEST(Catalogue, ShippedCataloguesListTheModelsInContent) {
    engine::Resources resources(data_test::ContentDir());
    auto balls = DataConfigBall::Load(resources);
    ASSERT_TRUE(balls->Find(TypeModel::Flag_USA));
    ASSERT_FALSE(balls->Catergorys.at(TypeCatergory::Flag).empty());
    // The order within a category is kept from the file, and this pins its first model.
    EXPECT_EQ(balls->Catergorys.at(TypeCatergory::Flag).front(), TypeModel::Flag_USA);
    EXPECT_EQ(balls->IconsCatergory.size(), 4u);
    auto bricks = DataConfig::Load(resources);
    EXPECT_TRUE(bricks->Find(TypeModel::brick_emoji_smile));
    // Every listed model has its template in content.
    for (const auto* config : {static_cast<const DataConfig*>(balls.get()), bricks.get()})
        for (const auto& [type, asset] : config->AssetModels)
            EXPECT_TRUE(resources.Resolve(ModelMaterialData::For(MaterialOf(type)).TemplatePath(type)))
                << NameOf(type);
}

// Each kind of bad entry is dropped alone: a model name that is unknown, one that is known but has
// no entry in AssetModels, a value of the wrong type, and an unknown category. The good neighbours
// stay.
TEST(Catalogue, UnknownNamesAreSkippedWithAnError) {
    JsonReader reader("Data/DataModelBall", false);
    DataConfigBall config;
    config.ReadJson(
        json::parse(R"({"AssetModels": {"Flag_USA": {"SpriteModelFullColor": "a", "SpriteModelDefault": "b"},
        "Flag_Mars": {}}, "Catergorys": {"Flag": ["Flag_USA", "Flag_UK", 3], "Flags": []},
        "IconsCatergory": {"Flag": "i", "Fruit": 2}})"),
        reader);
    EXPECT_EQ(config.AssetModels.size(), 1u);
    // Skipped models leave no gap: three listed entries shrink to one. This differs from the
    // palette, where a bad entry must hold its place because its position is its key.
    EXPECT_EQ(config.Catergorys.at(TypeCatergory::Flag), std::vector<TypeModel>{TypeModel::Flag_USA});
    EXPECT_EQ(config.IconsCatergory.size(), 1u);
    const std::vector<std::string> expected = {
        "Data/DataModelBall: AssetModels.Flag_Mars: unknown model \"Flag_Mars\"; entry skipped",
        "Data/DataModelBall: Catergorys.Flag[1]: model \"Flag_UK\" has no entry in AssetModels; skipped",
        "Data/DataModelBall: Catergorys.Flag[2]: expected a text, found number",
        "Data/DataModelBall: Catergorys.Flags: unknown category \"Flags\"; skipped",
        "Data/DataModelBall: IconsCatergory.Fruit: expected a text, found number",
    };
    EXPECT_EQ(reader.errors(), expected);
    // A missing file is an empty catalogue, not a crash.
    engine::Resources nowhere(data_test::ScratchDir("no-content"));
    EXPECT_TRUE(DataConfigBall::Load(nowhere)->AssetModels.empty());
}

}  // namespace
