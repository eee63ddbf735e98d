// Reading .vox files: a good file gives its first model and palette; every damaged or hostile file is refused
// with a message, never a crash or an allocation its bytes cannot back.
#include <fstream>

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
    // A skipped chunk in front (a scene node), the model, its palette, and a second model that is not read.
    return File({Chunk("nTRN", Bytes(20, 7)), Size(3, 2, 4), Xyzi({{0, 0, 0, 1}, {2, 1, 3, 2}, {1, 0, 2, 1}}),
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
        {"a count lower than the voxels held", sized(56, 1), "says 1 voxels (4 bytes) but holds 8"},
        {"version 0", sized(4, 0), "version 0 is not a MagicaVoxel version"},
        {"a voxel outside the model", File({Size(2, 2, 2), Xyzi({{0, 2, 0, 1}})}), "lies outside"},
        {"colour index 0", File({Size(2, 2, 2), Xyzi({{0, 0, 0, 0}})}), "colour index 0"},
        {"voxels before their size", File({Xyzi({{0, 0, 0, 1}}), Size(1, 1, 1)}), "before any SIZE"},
        {"no model at all", File({Chunk("nTRN", Bytes(8, 0))}), "no model"},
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
