// Sound collections read from content: good entries load, bad ones are reported with the file and skipped.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/audio/SoundData.h"

namespace fs = std::filesystem;
using game::SoundData;
using game::SoundType;

namespace {

struct SoundDataTest : ::testing::Test {
    fs::path root;
    SoundDataTest() {
        const char* tmp = std::getenv("MOSAIC_TEST_TMP");
        fs::path base = tmp && *tmp ? fs::path(tmp) : fs::temp_directory_path();
        root = base / ("sound-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "Data");
        engine::Log::Clear();
    }
    ~SoundDataTest() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / "Data" / name) << text; }
    int Errors(const std::string& part) const {
        int n = 0;
        for (const engine::LogLine& line : engine::Log::Recent())
            n += line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(SoundDataTest, LoadsKnownSoundsAndSkipsWhatDoesNotFit) {
    Write("SoundEffect.json", R"({"soundCollection": {"Click": "Sounds/Click", "Win": "Sounds/Win",
                                  "Bang": "Sounds/Bang", "BallImpact1": 7, "BallImpact2": ""}})");
    engine::Resources resources(root);
    auto data = SoundData::Load(resources, "Data/SoundEffect");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->soundCollection.size(), 2u);
    EXPECT_TRUE(data->GetSound(SoundType::Click));
    EXPECT_TRUE(data->GetSound(SoundType::Win));
    EXPECT_EQ(Errors("Data/SoundEffect"), 3);
    EXPECT_EQ(Errors("\"Bang\""), 1);
    EXPECT_FALSE(data->GetSound(SoundType::BallImpact1));
    EXPECT_EQ(Errors("SoundCollection does not have BallImpact1"), 1);
    EXPECT_EQ(SoundData::Load(resources, "Data/SoundEffect"), data);  // cached
}

TEST_F(SoundDataTest, MissingOrMalformedFilesGiveAnEmptyCollection) {
    Write("Broken.json", R"({"soundCollection": ["Click"]})");
    engine::Resources resources(root);
    for (const char* path : {"Data/Missing", "Data/Broken"}) {
        auto data = SoundData::Load(resources, path);
        ASSERT_TRUE(data) << path;
        EXPECT_TRUE(data->soundCollection.empty()) << path;
        EXPECT_GE(Errors(path), 1) << path;
    }
}

}  // namespace
