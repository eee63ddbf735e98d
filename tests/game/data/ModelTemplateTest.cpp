// Prepared templates as the game loads them: every committed one is valid against the palette, and each kind
// of bad content is refused with the file and the path of the field.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/core/Resources.h"
#include "game/data/DataAsset.h"
#include "game/data/JsonReader.h"
#include "game/data/ModelTemplate.h"

using namespace game;
using nlohmann::json;

namespace {

// Loads prepared model templates through Resources and feeds broken ones straight to FromJson,
// checking what is accepted and how a refusal is worded. Colour keys are checked against a palette
// size that the caller passes in: the loading test takes it from the shipped DataAsset through
// this helper, the others use a fixed 20. Load yields something false when there is no template,
// and FromJson does so for bad content, leaving the reasons in the JsonReader.
int ContentPaletteSize() {
    engine::Resources resources(data_test::ContentDir());
    DataAsset asset;
    asset.LoadFrom(resources);
    return asset.paletteSize();
}

// Each template is loaded, compared with its expected type, material and part count, then written
// with ToJson and read back. A field that either direction loses or alters shows up as a
// difference from the loaded model.
TEST(ModelTemplate, CommittedTemplatesLoadAndRoundTrip) {
    const int palette = ContentPaletteSize();
    struct Source {
        std::filesystem::path root;
        TypeModel type;
        std::size_t parts;
    };
    // Both roots appear with both materials, so the small fixtures pass through the same loader
    // and palette check as the shipped content.
    const Source sources[] = {
        {data_test::ContentDir(), TypeModel::Flag_USA, 4},
        {data_test::ContentDir(), TypeModel::brick_emoji_smile, 5},
        {data_test::FixtureTemplates(), TypeModel::Flag_France, 1},
        {data_test::FixtureTemplates(), TypeModel::brick_bike, 4},
        {data_test::FixtureTemplates(), TypeModel::Fruit_Apple, 5},
    };
    for (const Source& s : sources) {
        engine::Resources resources(s.root);
        auto model = ModelTemplate::Load(resources, s.type, palette);
        // Asserted rather than expected, because the lines below dereference model.
        ASSERT_TRUE(model) << NameOf(s.type);
        EXPECT_EQ(model->type, s.type);
        EXPECT_EQ(model->material, MaterialOf(s.type));
        EXPECT_EQ(model->parts.size(), s.parts);
        EXPECT_EQ(ModelTemplate::Load(resources, s.type, palette), model);  // cached
        JsonReader reader("again", false);
        // FromJson's result is compared with the model itself, so a refused re-read fails here
        // too.
        EXPECT_EQ(ModelTemplate::FromJson(model->ToJson(), palette, reader), *model);
    }
    engine::Resources content(data_test::ContentDir());
    auto flag = ModelTemplate::Load(content, TypeModel::Flag_USA, palette);
    EXPECT_GE(flag->MarbleCount(), 200u);
    EXPECT_EQ(flag->mesh, ModelTemplate::kMeshBall);
    auto smile = ModelTemplate::Load(content, TypeModel::brick_emoji_smile, palette);
    EXPECT_EQ(smile->mesh, ModelTemplate::kMeshBrick);
}

// The path is the material's folder followed by the enumerator's name. None has no material
// folder, so its path is empty and loading it gives nothing, just like a model whose file is
// absent.
TEST(ModelTemplate, PathsFollowTheMaterialFolders) {
    EXPECT_EQ(ModelTemplate::ResourcePath(TypeModel::Flag_USA), "PrefabModelBall/Flag_USA");
    EXPECT_EQ(ModelTemplate::ResourcePath(TypeModel::brickfood_fizza), "PrefabModelBrick/brickfood_fizza");
    EXPECT_EQ(ModelTemplate::ResourcePath(TypeModel::None), "");
    engine::Resources resources(data_test::FixtureTemplates());
    EXPECT_FALSE(ModelTemplate::Load(resources, TypeModel::Flag_UK, 20));  // no such file
    EXPECT_FALSE(ModelTemplate::Load(resources, TypeModel::None, 20));
}

TEST(ModelTemplate, BadContentIsRefusedWithFileAndField) {
    // The baseline the cases below break one field at a time. Its part keys are 0 and 2, so gaps
    // are allowed, its colour keys 3 and 0 lie inside a palette of 20, and the thumbnail has one
    // count for each of the two parts.
    const json valid = json::parse(R"({"format": "mosaic3d-model-template", "version": 1, "name": "Flag_USA",
        "type": "Flag_USA", "material": "Ball", "mesh": "MeshDefault", "rotation": [0, 180, 0], "scale": [1, 1, 1],
        "parts": [{"name": "a", "typePart": 0, "resetVector3": [0, 0, 0], "marbles": [{"position": [0, 0, 0], "Number": 3}]},
                  {"name": "b", "typePart": 2, "resetVector3": [0, 1, 0], "marbles": [{"position": [0, 0, 0], "Number": 0}]}],
        "MiddleToRotate": {"name": "MiddleToRotate", "position": [0, 0, 0], "scale": [1, 1, 1]},
        "thumbnail": {"material": "MaterialBlackDefault", "surface": 1, "renderQueue": 3004, "marbles": [1, 1]}})");
    {
        // The baseline must pass untouched; otherwise a refusal below could come from something
        // other than the field that was changed.
        JsonReader reader("ok", false);
        ASSERT_TRUE(ModelTemplate::FromJson(valid, 20, reader)) << json(reader.errors()).dump();
    }
    struct Case {
        // A JSON pointer to the field to replace. Its indexes count from 0, as do those in the
        // error's path.
        const char* pointer;
        json value;
        const char* firstError;
    };
    // With 20 colours the valid keys are 0 to 19, so 20 and -1 are the nearest values outside on
    // either side. Setting the second part's typePart to 0 collides with the first part's, and a
    // thumbnail list of one count no longer matches two parts.
    const Case cases[] = {
        {"/parts/1/marbles/0/Number", 20,
         "PrefabModelBall/Flag_USA: parts[1].marbles[0].Number: colour key 20 is "
         "outside the palette of 20 colours"},
        {"/parts/0/marbles/0/Number", -1,
         "PrefabModelBall/Flag_USA: parts[0].marbles[0].Number: colour key -1 is "
         "outside the palette of 20 colours"},
        {"/parts/1/typePart", 0, "PrefabModelBall/Flag_USA: parts[1].typePart: part key 0 is used twice"},
        {"/parts", json::array(),
         "PrefabModelBall/Flag_USA: parts: a template needs a list of at least one part"},
        {"/parts/0/marbles", json::array(),
         "PrefabModelBall/Flag_USA: parts[0].marbles: a part needs a list of at least one marble"},
        {"/parts/0/marbles/0/position", json::array({0, 0}),
         "PrefabModelBall/Flag_USA: parts[0].marbles[0].position: expected [x, y, z], found a list of 2"},
        {"/parts/0/resetVector3", "up",
         "PrefabModelBall/Flag_USA: parts[0].resetVector3: expected [x, y, z], found a text"},
        {"/type", "Flag_Atlantis", "PrefabModelBall/Flag_USA: type: unknown model \"Flag_Atlantis\""},
        {"/material", "None",
         "PrefabModelBall/Flag_USA: material: expected \"Ball\" or \"Brick\", found \"None\""},
        {"/mesh", "MeshTeapot",
         "PrefabModelBall/Flag_USA: mesh: expected \"MeshDefault\" or \"MeshDefaultBrick\", "
         "found \"MeshTeapot\""},
        {"/format", "unprepared",
         "PrefabModelBall/Flag_USA: format: expected \"mosaic3d-model-template\" (a prepared "
         "template), found \"unprepared\""},
        {"/thumbnail/marbles", json::array({1}),
         "PrefabModelBall/Flag_USA: thumbnail.marbles: expected one count per part"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that faults do not pile up.
        json broken = valid;
        broken[json::json_pointer(c.pointer)] = c.value;
        JsonReader reader("PrefabModelBall/Flag_USA", false);
        EXPECT_FALSE(ModelTemplate::FromJson(broken, 20, reader)) << c.pointer;
        ASSERT_FALSE(reader.errors().empty()) << c.pointer;
        // Only the first error is compared, so a fault may lead to further messages without
        // failing the case.
        EXPECT_EQ(reader.errors().front(), c.firstError);
    }
    // Assigning through a pointer can replace a field but not remove it, so the absent field is
    // tested apart. The message starts with the name given to the reader, here f.
    json missing = valid;
    missing["parts"][0].erase("marbles");
    JsonReader reader("f", false);
    EXPECT_FALSE(ModelTemplate::FromJson(missing, 20, reader));
    EXPECT_EQ(reader.errors().front(), "f: parts[0].marbles: missing");
}

}  // namespace
