// Reading .vox files: a file without a scene gives its first model and palette, a file as the editor writes it
// today gives its whole scene; every damaged or hostile file is refused with a message, never a crash or an
// allocation its bytes cannot back.
#include <fstream>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "ToolsTestSupport.h"
#include "VoxBytes.h"
#include "game/tools/VoxFile.h"

using game::VoxFile;
using game::VoxModel;
using namespace vox_test;
using tools_test::ScratchDir;

namespace {

Bytes GoodFile() {
    // A skipped chunk in front, the model, its palette, and a second model that no scene places.
    return File({Chunk("rOBJ", Bytes(20, 7)), Size(3, 2, 4), Xyzi({{0, 0, 0, 1}, {2, 1, 3, 2}, {1, 0, 2, 1}}),
                 Rgba({{1, 0xC8102E}, {2, 0x0055A4}}), Size(1, 1, 1), Xyzi({{0, 0, 0, 3}})});
}

TEST(VoxFile, AGoodFileGivesItsFirstModelAndPalette) {
    std::string error;
    auto model = VoxFile::Parse(GoodFile(), error);
    ASSERT_TRUE(model) << error;
    EXPECT_EQ(model->size, glm::ivec3(3, 2, 4));
    ASSERT_EQ(model->voxels.size(), 3u);
    EXPECT_EQ(model->voxels[1].x, 2);
    EXPECT_EQ(model->voxels[1].y, 1);
    EXPECT_EQ(model->voxels[1].z, 3);
    EXPECT_EQ(model->voxels[1].colour, 2);
    EXPECT_TRUE(model->hasPalette);
    EXPECT_EQ(model->palette[1], glm::u8vec4(0xC8, 0x10, 0x2E, 0xFF));
    EXPECT_EQ(model->palette[2], glm::u8vec4(0x00, 0x55, 0xA4, 0xFF));
    EXPECT_EQ(model->models, 2);
}

// Two models placed by the scene, one of them turned, a third instance on a hidden layer, and materials.
Bytes SceneFile(std::uint32_t version = 200) {
    return File({Size(1, 1, 1), Xyzi({{0, 0, 0, 1}}), Size(2, 1, 1), Xyzi({{0, 0, 0, 2}, {1, 0, 0, 2}}),
                 Trn(0, 1, -1, {}), Grp(1, {2, 4, 6}), Trn(2, 3, 0, {{"_t", "10 0 0"}}), Shp(3, 0),
                 Trn(4, 5, 0, {{"_r", "1"}}),  // x and y swapped
                 Shp(5, 1), Trn(6, 7, 1, {{"_t", "-5 -5 -5"}}), Shp(7, 0), Layr(0, false), Layr(1, true),
                 Matl(2, "_glass")},
                "VOX ", version);
}

TEST(VoxFile, TheSceneIsComposedAsTheEditorShowsIt) {
    std::string error;
    auto model = VoxFile::Parse(SceneFile(), error);
    ASSERT_TRUE(model) << error;
    EXPECT_EQ(model->models, 2);
    EXPECT_EQ(model->instances, 2);
    EXPECT_EQ(model->hiddenInstances, 1);
    EXPECT_EQ(model->materials.at(2), "_glass");
    // Model 1 turns about its centre voxel (1, 0, 0): its voxels land at (0, -1, 0) and (0, 0, 0); model 0 sits at
    // (10, 0, 0). Moved to start at 0, the scene is 11 by 2 by 1.
    EXPECT_EQ(model->size, glm::ivec3(11, 2, 1));
    std::set<std::tuple<int, int, int, int>> voxels;
    for (const auto& v : model->voxels) voxels.insert({v.x, v.y, v.z, v.colour});
    EXPECT_EQ(voxels, (std::set<std::tuple<int, int, int, int>>{{10, 1, 0, 1}, {0, 0, 0, 2}, {0, 1, 0, 2}}));
    EXPECT_TRUE(VoxFile::Parse(SceneFile(150), error)) << error;
}

TEST(VoxFile, ABrokenSceneIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        std::vector<Bytes> scene;
        const char* error;
    };
    const Case cases[] = {
        {"a loop", {Trn(0, 1, -1, {}), Grp(1, {0})}, "loops back to node 0"},
        {"a missing child", {Trn(0, 1, -1, {}), Grp(1, {9})}, "node 9, which the file does not hold"},
        {"a missing model", {Trn(0, 1, -1, {}), Shp(1, 4)}, "shows model 4; the file holds 1"},
        {"no root", {Trn(3, 1, -1, {}), Shp(1, 0)}, "no root node 0"},
        {"a node given twice", {Trn(0, 1, -1, {}), Shp(1, 0), Shp(1, 0)}, "given twice"},
        {"a rotation that is no turn", {Trn(0, 1, -1, {{"_r", "3"}}), Shp(1, 0)}, "no turn of the axes"},
        {"a translation that is no number", {Trn(0, 1, -1, {{"_t", "a b c"}}), Shp(1, 0)}, "not three numbers"},
        {"a dictionary longer than its chunk", {Chunk("nGRP", Bytes{0, 0, 0, 0, 0xFF, 0xFF, 0, 0})},
         "does not read as a group"},
        {"every instance hidden", {Trn(0, 1, -1, {}, true), Shp(1, 0)}, "shows no voxels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Bytes> chunks = {Size(1, 1, 1), Xyzi({{0, 0, 0, 1}})};
        chunks.insert(chunks.end(), c.scene.begin(), c.scene.end());
        std::string error;
        EXPECT_FALSE(VoxFile::Parse(File(chunks), error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(VoxFile, WithoutAPaletteTheDefaultOneIsUsed) {
    std::string error;
    auto model = VoxFile::Parse(File({Size(1, 1, 1), Xyzi({{0, 0, 0, 1}})}), error);
    ASSERT_TRUE(model) << error;
    EXPECT_FALSE(model->hasPalette);
    const auto palette = VoxFile::DefaultPalette();
    EXPECT_EQ(model->palette, palette);
    // White first, the colour cube without black, then the four ramps ending in the darkest grey.
    EXPECT_EQ(palette[1], glm::u8vec4(0xFF, 0xFF, 0xFF, 0xFF));
    EXPECT_EQ(palette[2], glm::u8vec4(0xFF, 0xFF, 0xCC, 0xFF));
    EXPECT_EQ(palette[215], glm::u8vec4(0x00, 0x00, 0x33, 0xFF));
    EXPECT_EQ(palette[216], glm::u8vec4(0xEE, 0x00, 0x00, 0xFF));
    EXPECT_EQ(palette[255], glm::u8vec4(0x11, 0x11, 0x11, 0xFF));
}

TEST(VoxFile, EveryCutOfAGoodFileIsRefused) {
    const Bytes good = GoodFile();
    // Cutting inside the first model's chunks, or the MAIN chunk that announces them all, loses the model.
    for (std::size_t length = 0; length < good.size(); ++length) {
        std::string error;
        auto model = VoxFile::Parse(std::span(good.data(), length), error);
        EXPECT_FALSE(model) << "cut at " << length;
        EXPECT_FALSE(error.empty()) << "cut at " << length;
    }
}

TEST(VoxFile, DamagedAndHostileFilesAreRefusedWithTheirReason) {
    // Offsets in a file of File({Size, Xyzi}): header 8, MAIN header 12, SIZE chunk at 20 (content at 32),
    // XYZI chunk at 44 (its count at 56).
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    auto sized = [](std::size_t offset, std::uint32_t value) {
        Bytes b = File({Size(2, 2, 2), Xyzi({{0, 0, 0, 1}, {1, 1, 1, 2}})});
        Poke(b, offset, value);
        return b;
    };
    const Case cases[] = {
        {"wrong magic", File({Size(1, 1, 1), Xyzi({{0, 0, 0, 1}})}, "RIFF"), "not a MagicaVoxel file"},
        {"empty", Bytes{}, "too short"},
        {"not MAIN first",
         [] {
             Bytes b = File({Size(1, 1, 1), Xyzi({{0, 0, 0, 1}})});
             b[10] = 'X';
             b[11] = 'X';
             return b;
         }(),
         "not MAIN"},
        {"MAIN larger than the file", sized(16, 0xFFFFFF00u), "MAIN says it holds"},
        {"a chunk larger than MAIN", sized(24, 0x7FFFFFFFu), "chunk \"SIZE\" at byte 20 says it holds"},
        {"children sizes wrap round", sized(28, 0xFFFFFFF4u), "chunk \"SIZE\" at byte 20 says it holds"},
        {"a huge side", sized(32, 100000), "every side must be 1 to 256"},
        {"a zero side", sized(36, 0), "every side must be 1 to 256"},
        {"a huge voxel count", sized(56, 0xFFFFFFFFu), "at most 65536 make a model"},
        {"a count the chunk cannot hold", sized(56, 3), "says 3 voxels (12 bytes) but holds 8"},
        {"a count lower than the chunk holds", sized(56, 1), "says 1 voxels (4 bytes) but holds 8"},
        {"version 0", File({Size(1, 1, 1), Xyzi({{0, 0, 0, 1}})}, "VOX ", 0), "version 0 is not one"},
        {"a voxel outside the model", File({Size(2, 2, 2), Xyzi({{0, 2, 0, 1}})}), "lies outside"},
        {"colour index 0", File({Size(2, 2, 2), Xyzi({{0, 0, 0, 0}})}), "colour index 0"},
        {"voxels before their size", File({Xyzi({{0, 0, 0, 1}}), Size(1, 1, 1)}), "before its SIZE"},
        {"no model at all", File({Chunk("rOBJ", Bytes(8, 0))}), "no model"},
        {"a model without voxels", File({Size(1, 1, 1), Xyzi({})}), "no voxels"},
        {"a short palette", File({Size(1, 1, 1), Xyzi({{0, 0, 0, 1}}), Chunk("RGBA", Bytes(16, 0))}),
         "RGBA chunk"},
        {"a short SIZE", File({Chunk("SIZE", Bytes(8, 1)), Xyzi({{0, 0, 0, 1}})}), "not 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(VoxFile::Parse(c.bytes, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(VoxFile, AFileTooLargeIsNotRead) {
    const auto dir = ScratchDir("vox-file");
    const auto file = dir / "huge.vox";
    {
        std::ofstream out(file, std::ios::binary);
        out.seekp(std::streamoff(VoxFile::kMaxFileBytes) + 1);
        out.put('\0');
    }
    std::string error;
    EXPECT_FALSE(VoxFile::Read(file, error));
    EXPECT_NE(error.find("at most"), std::string::npos) << error;
    EXPECT_FALSE(VoxFile::Read(dir / "absent.vox", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    std::filesystem::remove(file);
}

}  // namespace
