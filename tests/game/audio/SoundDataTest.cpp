// Sound collections read from content: good entries load, bad ones are reported with the file and skipped;
// the controller built for a scene is wired to its sources and plays before the real clips ship.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "game/audio/SoundController.h"
#include "game/audio/SoundControllerBuilder.h"
#include "game/audio/SoundData.h"

namespace fs = std::filesystem;
using game::SoundData;
using game::SoundType;

namespace {

// Gives each test its own content folder on disk and an empty log, so that the error counts hold
// only what the test itself caused. The folder is removed when the test ends.
struct SoundDataTest : ::testing::Test {
    fs::path root;
    SoundDataTest() {
        // An unset or empty variable falls back to the system's temporary folder.
        const char* tmp = std::getenv("MOSAIC_TEST_TMP");
        fs::path base = tmp && *tmp ? fs::path(tmp) : fs::temp_directory_path();
        // The test's name keeps the folders of different tests apart, so files written by one are
        // not read by another.
        root = base / ("sound-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "Data");
        engine::Log::Clear();
    }
    ~SoundDataTest() override {
        // The error_code form does not throw on a file system error. An exception leaving a
        // destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / "Data" / name) << text; }
    int Errors(const std::string& part) const {
        int n = 0;
        for (const engine::LogLine& line : engine::Log::Recent())
            n += line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos;
        return n;
    }
};

// Of five entries two load. The other three each give one error: Bang is not a known sound, 7 is
// not a text, and the last path is empty.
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
    // Looking up a sound that was skipped logs a further error of its own, apart from the one
    // logged at loading.
    EXPECT_EQ(Errors("SoundCollection does not have BallImpact1"), 1);
    // This compares pointers, not contents: the second load must return the same object.
    EXPECT_EQ(SoundData::Load(resources, "Data/SoundEffect"), data);  // cached
}

// One path has no file, the other holds a list where an object of names is expected. Callers get
// an empty collection, not null, in both cases.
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

namespace {

using SoundControllerBuilderTest = SoundDataTest;

// The content folder holds no collections or clips here, yet every sound looked up below must be
// found.
TEST_F(SoundControllerBuilderTest, BuildsAWiredControllerThatPlaysBeforeTheClipsShip) {
    engine::Resources resources(root);
    auto store = engine::SaveStore::Open(":memory:");
    // The store and resources are declared before the world that points to them, so they are
    // destroyed after it.
    engine::World world(engine::WorldServices{.saves = store.get(), .resources = &resources});
    engine::AudioDevice device(false);
    device.Attach(world);
    game::SoundController* sound = game::SoundControllerBuilder::Build(world.scenes().persistentScene());
    ASSERT_EQ(game::SoundController::I(), sound);
    ASSERT_TRUE(sound->soundSource && sound->musicSource);
    EXPECT_TRUE(sound->musicSource->isPlaying());
    EXPECT_TRUE(sound->musicSource->loop);
    EXPECT_TRUE(sound->EffectSoundData()->GetSound(SoundType::Click));
    EXPECT_TRUE(sound->musicData->GetSound(SoundType::BGMagnet));
    sound->PlayOneShot(SoundType::Click, 1.0f);
    // The two voices are the music, started when the controller was built, and the click.
    EXPECT_EQ(device.playing().size(), 2u);
}

// Each collection falls back on its own. The effects file is used as it stands, with its single
// entry and no built-in sounds added, while the absent music file gives the built-in set. Clips
// are named by their content path, so the name shows which source was used.
TEST_F(SoundControllerBuilderTest, CollectionsComeFromContentWhenItHasThem) {
    Write("SoundEffect.json", R"({"soundCollection": {"Click": "Sounds/Tap"}})");
    engine::Resources resources(root);
    auto effects = game::SoundControllerBuilder::Collection(resources, "Data/SoundEffect", false);
    EXPECT_EQ(effects->soundCollection.size(), 1u);
    EXPECT_EQ(effects->GetSound(SoundType::Click)->name(), "Sounds/Tap");
    auto music = game::SoundControllerBuilder::Collection(resources, "Data/SoundMusic", true);
    EXPECT_EQ(music->GetSound(SoundType::BGMagnet)->name(), "Music/BGMagnet");
}

}  // namespace
