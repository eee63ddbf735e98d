// The .vox importer: bands from the bottom up, the nearest palette colour, the model facing the camera as
// the voxel editor's front does, and the command's exit codes.
#include <set>

#include <gtest/gtest.h>

#include <numeric>

#include "ToolsTestSupport.h"
#include "VoxBytes.h"
#include "engine/core/Resources.h"
#include "game/data/DataAsset.h"
#include "game/data/JsonReader.h"
#include "game/data/TemplatePreparer.h"
#include "game/data/ModelFraming.h"
#include "game/tools/VoxImporter.h"

using game::VoxImporter;
using namespace vox_test;
using tools_test::ScratchDir;
using tools_test::SourceDir;

namespace {

// Takes the colours from the real content folder, so expected marble numbers depend on the
// materials there. The entries keep the order of the material list, and alpha is dropped.
std::vector<VoxImporter::PaletteEntry> ContentPalette() {
    engine::Resources resources(SourceDir() / "content");
    game::DataAsset asset;
    // A failed load marks the test as failed but does not stop it; the caller then goes on with
    // whatever was read.
    EXPECT_TRUE(asset.LoadFrom(resources));
    std::vector<VoxImporter::PaletteEntry> palette;
    for (const auto& m : asset.listMaterials) palette.push_back({m->name(), glm::vec3(m->color())});
    return palette;
}

// Each case gives the voxel count of every row from the bottom up, the number of parts asked for,
// and the number of bands that must come out.
TEST(VoxImporter, BandsCoverEveryRowFromTheBottomInBalancedRuns) {
    struct Case {
        std::vector<int> rows;
        int parts;
        std::size_t bands;
    };
    const Case cases[] = {
        {{10, 10, 10, 10, 10, 10}, 3, 3},  // even rows: two a band
        {{1, 0, 0, 50, 50}, 3, 3},         // as many bands as filled rows
        {{5, 5}, 4, 2},                    // never more bands than filled rows
        {{30, 2, 2, 2, 2, 2, 2, 30}, 2, 2},
        {std::vector<int>(40, 25), 15, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.rows) + " into " + std::to_string(c.parts));
        const auto bands = VoxImporter::Bands(c.rows, c.parts);
        // Has to stop the test on a mismatch, since front() and back() below need at least one
        // band.
        ASSERT_EQ(bands.size(), c.bands);
        // Together with the check in the loop that each band starts right after the one before,
        // the two ends prove that no row is skipped or used twice, empty rows included.
        EXPECT_EQ(bands.front().first, 0);
        EXPECT_EQ(bands.back().second, int(c.rows.size()) - 1);
        const int total = std::accumulate(c.rows.begin(), c.rows.end(), 0);
        const int widest = *std::max_element(c.rows.begin(), c.rows.end());
        for (std::size_t b = 0; b < bands.size(); ++b) {
            if (b) {
                EXPECT_EQ(bands[b].first, bands[b - 1].second + 1);
            }
            int count = 0;
            for (int r = bands[b].first; r <= bands[b].second; ++r) count += c.rows[std::size_t(r)];
            // A band made only of empty rows would become a part without marbles.
            EXPECT_GT(count, 0) << "band " << b;
            // Balanced: no band strays from its share by more than one row's worth.
            if (c.rows.size() >= c.bands * 2) {
                // With rows 30, 2, 2, 2, 2, 2, 2, 30 in two bands the total is 72 and the share
                // 36, so a band may hold 6 to 66. Cases with fewer than two rows a band are left
                // out: in 1, 0, 0, 50, 50 a band of one voxel is right.
                EXPECT_LE(std::abs(count - total / int(c.bands)), widest) << "band " << b;
            }
        }
    }
    EXPECT_EQ(VoxImporter::Bands({10, 10, 10, 10, 10, 10}, 3),
              (std::vector<std::pair<int, int>>{{0, 1}, {2, 3}, {4, 5}}));
    // Rows without a single voxel give no bands at all, not one empty band.
    EXPECT_TRUE(VoxImporter::Bands({0, 0}, 3).empty());
}

TEST(VoxImporter, TheNearestColourIsNeverTheUncolouredLook) {
    const std::vector<VoxImporter::PaletteEntry> palette = {{"M00_base", {0.5f, 0.5f, 0.5f}},
                                                            {"M01_red", {0.8f, 0.05f, 0.15f}},
                                                            {"M02_white", {1.0f, 1.0f, 1.0f}}};
    EXPECT_EQ(VoxImporter::Nearest({1.0f, 0.0f, 0.0f}, palette), 1u);
    EXPECT_EQ(VoxImporter::Nearest({0.95f, 0.95f, 0.9f}, palette), 2u);
    // The grey matches entry 0 exactly, so a plain nearest search would return it; the entry has
    // to be passed over even at distance zero.
    EXPECT_NE(VoxImporter::Nearest({0.5f, 0.5f, 0.5f}, palette), 0u);
}

TEST(VoxImporter, AnImportedModelPreparesAndFacesTheCamera) {
    // A column 3 wide, 2 deep and 6 high: red at the front (voxel y 0), blue behind; one green voxel at the
    // far right of the top row.
    std::vector<V> voxels;
    for (std::uint8_t x = 0; x < 3; ++x)
        for (std::uint8_t y = 0; y < 2; ++y)
            for (std::uint8_t z = 0; z < 6; ++z) voxels.push_back({x, y, z, std::uint8_t(y == 0 ? 1 : 2)});
    // The list now has 37 entries for 36 cells, which is why the marble count below stays 36.
    voxels.push_back({2, 0, 5, 3});  // given twice: the later colour stays
    std::string error;
    auto vox = game::VoxFile::Parse(
        File({Size(3, 2, 6), Xyzi(voxels), Rgba({{1, 0xD01030}, {2, 0x0050A0}, {3, 0x00A040}})}), error);
    ASSERT_TRUE(vox) << error;
    // Three parts over six rows make bands of two rows. A row holds 3 x 2 voxels, so each part
    // gets 12 marbles.
    auto tree = VoxImporter::ToUnprepared(*vox, game::TypeModel::Fruit_Apple, ContentPalette(), 3, error);
    ASSERT_TRUE(tree) << error;

    game::JsonReader reader("imported", false);
    auto model = game::TemplatePreparer::Prepare(*tree, reader);
    ASSERT_TRUE(model) << nlohmann::json(reader.errors()).dump();
    EXPECT_EQ(model->material, game::ModelMaterial::Ball);
    EXPECT_EQ(model->rotation, glm::vec3(0, 180, 0));
    ASSERT_EQ(model->parts.size(), 3u);
    EXPECT_EQ(model->MarbleCount(), 36u);
    for (const auto& part : model->parts) EXPECT_EQ(part.marbles.size(), 12u);
    // A part sits at the height of its lowest row, 0 for the first and 4 for the third. Marble
    // positions are relative to that, so a marble's row is the sum of the two.
    EXPECT_EQ(model->parts[0].resetVector3.y, 0.0f);
    EXPECT_EQ(model->parts[2].resetVector3.y, 4.0f);
    // The half-turned root shows local +z to the camera and local -x on the viewer's right.
    for (const auto& part : model->parts)
        for (const auto& m : part.marbles) {
            // The model is centred on its depth, so voxel y 0 has positive z and voxel y 1 does
            // not.
            const bool front = m.position.z > 0;
            // Voxel (2, 0, 5) is the green one: row 5 is the top, and x 2 lands at -1 because x is
            // mirrored about the centre.
            const bool green = part.resetVector3.y + m.position.y == 5.0f && m.position.x == -1.0f && front;
            EXPECT_EQ(m.Number, green   ? 6
                                : front ? 3
                                        : 4)
                << m.position.x << " " << part.resetVector3.y + m.position.y << " " << m.position.z;
        }
}

// A model as the editor saves a big one: 28,800 voxels (40 wide, 18 deep, 40 high) placed by a scene graph.
Bytes BigSceneFile() {
    std::vector<V> voxels;
    // The colour changes at height 20, an even number, so shrinking by two never mixes both
    // colours in one block.
    for (std::uint8_t x = 0; x < 40; ++x)
        for (std::uint8_t y = 0; y < 18; ++y)
            for (std::uint8_t z = 0; z < 40; ++z) voxels.push_back({x, y, z, std::uint8_t(z < 20 ? 1 : 2)});
    // The scene's only instance is moved up by 20. A scene is shifted to start at 0 when read, so
    // the move leaves no empty rows below the model.
    return File({Size(40, 18, 40), Xyzi(voxels), Trn(0, 1, -1, {}), Grp(1, {2}), Trn(2, 3, 0, {{"_t", "0 0 20"}}),
                 Shp(3, 0), Rgba({{1, 0xD01030}, {2, 0x0050A0}})},
                "VOX ", 200);
}

TEST(VoxImporter, ABigModelIsRefusedOrShrunkToTheCapAndFramed) {
    std::string error;
    auto vox = game::VoxFile::Parse(BigSceneFile(), error);
    ASSERT_TRUE(vox) << error;
    EXPECT_EQ(vox->voxels.size(), 28800u);
    // Without a cap: refused, naming the option. The inside is left out before counting (5,696 visible).
    EXPECT_FALSE(VoxImporter::ToUnprepared(*vox, game::TypeModel::Fruit_Apple, ContentPalette(), 0, error));
    // The hidden inside is 38 x 16 x 38 = 23,104 voxels, and 28,800 less that leaves 5,696.
    EXPECT_NE(error.find("5696 visible voxels"), std::string::npos) << error;
    EXPECT_NE(error.find("--max-marbles"), std::string::npos) << error;
    // With one: the smallest factor that fits the cap and the view's sides (2 gives 20 x 20 x 9).
    int factor = 0;
    // Factor 1 would leave the 5,696 visible voxels, above the cap of 2,500, so 2 is the first
    // factor that can fit.
    auto tree =
        VoxImporter::ToUnprepared(*vox, game::TypeModel::Fruit_Apple, ContentPalette(), 0, error, 2500, &factor);
    ASSERT_TRUE(tree) << error;
    EXPECT_EQ(factor, 2);
    game::JsonReader reader("imported", false);
    auto model = game::TemplatePreparer::Prepare(*tree, reader);
    ASSERT_TRUE(model) << nlohmann::json(reader.errors()).dump();
    EXPECT_LE(model->MarbleCount(), 2500u);
    // 3,600 cells less the 2,268 inside give 1,332 marbles. The inside is left out after shrinking
    // as well, or the count would be over the cap.
    EXPECT_EQ(model->MarbleCount(), 20u * 20 * 9 - 18u * 18 * 7);  // the shrunk block's shell
    // The sides are given as width, height and depth, while the file has width, depth and height:
    // 40 x 18 x 40 halves to 20 x 20 x 9.
    EXPECT_FLOAT_EQ(model->scale.x, game::ModelFraming::DisplayScale({20, 20, 9}));
    // The part of the view's width that the model fills once projected and scaled; it has to be
    // between 80 and 90 percent.
    const float share = game::ModelFraming::Projected({20, 20, 9}).x * model->scale.x / game::ModelFraming::ViewWidth();
    EXPECT_GE(share, 0.8f);
    EXPECT_LE(share, 0.9f);
    // Its colours follow the blocks: the lower half red, the upper blue.
    std::set<int> keys;
    for (const auto& part : model->parts)
        for (const auto& m : part.marbles) keys.insert(m.Number);
    EXPECT_EQ(keys.size(), 2u);
}

// Exit code 0 means a source was written, 1 that the input could not be imported, and 2 that the
// arguments were refused.
TEST(VoxImporter, TheCommandWritesASourceOrSaysWhyNot) {
    const auto dir = ScratchDir("import-vox");
    const auto good = dir / "good.vox", bad = dir / "bad.vox";
    tools_test::WriteText(good, [] {
        // 128 voxels of one colour and no RGBA chunk, so this import also runs on the default
        // palette.
        Bytes b = File({Size(4, 4, 8), Xyzi([] {
                            std::vector<V> v;
                            for (std::uint8_t z = 0; z < 8; ++z)
                                for (std::uint8_t x = 0; x < 4; ++x)
                                    for (std::uint8_t y = 0; y < 4; ++y) v.push_back({x, y, z, 1});
                            return v;
                        }())});
        return std::string(b.begin(), b.end());
    }());
    // The length is given because the text holds zero bytes, at the first of which a plain literal
    // would end. The 12 bytes stop right after MAIN's id, before its sizes.
    tools_test::WriteText(bad, std::string("VOX \x96\0\0\0MAIN", 12));
    const std::string content = (SourceDir() / "content").string();
    // Without --type the file's name chooses the model type, so this name matters: it has to come
    // back as "brick_bike" below.
    const std::string out = (dir / "brick_bike.json").string();

    EXPECT_EQ(game::RunImportVox({good.string(), out, "--parts", "4", "--content", content}), 0);
    nlohmann::json tree = nlohmann::json::parse(tools_test::ReadText(out));
    EXPECT_EQ(tree["type"], "brick_bike");
    EXPECT_EQ(tree["material"], "Brick");
    EXPECT_EQ(tree["children"].size(), 4u);
    // Feeds the written source to the next command, which shows that it can be prepared and not
    // only parsed as JSON.
    EXPECT_EQ(game::RunPrepareTemplate(out, (dir / "prepared.json").string()), 0);

    // "x" names no type, so this works only because --type is given; NotAModel below has no such
    // option and is refused.
    EXPECT_EQ(game::RunImportVox(
                  {good.string(), (dir / "x.json").string(), "--type", "Flag_UK", "--content", content}),
              0);
    EXPECT_EQ(game::RunImportVox({bad.string(), out, "--content", content}), 1);
    EXPECT_EQ(game::RunImportVox({(dir / "absent.vox").string(), out}), 1);
    EXPECT_EQ(game::RunImportVox({good.string(), (dir / "NotAModel.json").string()}), 2);
    EXPECT_EQ(game::RunImportVox({good.string(), out, "--parts", "40"}), 2);
    EXPECT_EQ(game::RunImportVox({good.string(), out, "--parts", "x"}), 2);
    EXPECT_EQ(game::RunImportVox({good.string()}), 2);
    EXPECT_EQ(game::RunImportVox({good.string(), out, "--colours"}), 2);
    EXPECT_EQ(game::RunImportVox({good.string(), out, "--max-marbles", "10"}), 2);

    const auto big = dir / "big.vox";
    tools_test::WriteText(big, [] {
        Bytes b = BigSceneFile();
        return std::string(b.begin(), b.end());
    }());
    EXPECT_EQ(game::RunImportVox({big.string(), out, "--content", content}), 1);
    // The same file that was just refused goes through once a cap is given. It replaces the
    // earlier output, so the prepare step below reads the shrunk model.
    EXPECT_EQ(game::RunImportVox({big.string(), out, "--content", content, "--max-marbles", "2500"}), 0);
    EXPECT_EQ(game::RunPrepareTemplate(out, (dir / "prepared.json").string()), 0);
}

}  // namespace
