// Audio in no-device mode: one-shots overlap and retire when their clip ends, the music source loops and
// fades in real time, a missing clip falls back to a tone, and a bad file is an error, not a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct AudioTest : ::testing::Test {
    std::filesystem::path root = std::filesystem::path(std::getenv("MOSAIC_TEST_TMP") ? std::getenv("MOSAIC_TEST_TMP")
                                                                                       : "/tmp") /
                                 ("audio-content-" + std::to_string(::getpid()));  // cases run side by side
    std::unique_ptr<Resources> resources;
    std::unique_ptr<World> world;
    AudioDevice device{false};
    Node* node = nullptr;

    void SetUp() override {
        std::filesystem::create_directories(root / "Sounds");
        std::ofstream(root / "Sounds" / "Broken.ogg") << "not a vorbis file";
        resources = std::make_unique<Resources>(root);
        WorldServices services;
        services.resources = resources.get();
        world = std::make_unique<World>(services);
        world->scenes().Register(0, "A", [](Scene&) {});
        world->scenes().LoadScene(0);
        device.Attach(*world);
        node = world->scenes().GetSceneByBuildIndex(0)->CreateRoot("Sound");
    }
    void TearDown() override {
        device.Detach(*world);
        world.reset();
    }
};

TEST_F(AudioTest, OneShotsOverlapAndRetireWhenDone) {
    EXPECT_FALSE(device.hasDevice());
    auto* effects = node->AddComponent<AudioSource>();
    effects->SetVolume(0.5f);
    const AudioClipRef click = AudioClip::Tone("Click", 660.0f, 0.1f);
    effects->PlayOneShot(click, 1.0f);
    effects->PlayOneShot(click, 0.5f);
    ASSERT_EQ(device.playing().size(), 2u);
    EXPECT_FLOAT_EQ(device.playing()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(device.playing()[1].volume, 0.25f);
    for (int i = 0; i < 3; ++i) world->Step();
    EXPECT_EQ(device.playing().size(), 2u);
    for (int i = 0; i < 6; ++i) world->Step();   // 0.15 s: both 0.1 s clips are over
    EXPECT_TRUE(device.playing().empty());
}

TEST_F(AudioTest, MusicLoopsAndFadesInRealTime) {
    auto* music = node->AddComponent<AudioSource>();
    music->clip = AudioClip::Tone("Music", 220.0f, 0.2f, true);
    music->loop = true;
    music->Play();
    world->time().SetTimeScale(0.0f);
    bool faded = false;
    music->FadeTo(0.0f, 0.5f, [&] { faded = true; });
    for (int i = 0; i < 15; ++i) world->Step();
    EXPECT_TRUE(music->isPlaying());   // longer than the clip: it loops
    EXPECT_NEAR(music->volume(), 0.5f, 0.05f);
    EXPECT_NEAR(device.playing().front().volume, music->volume(), 1e-6f);
    for (int i = 0; i < 20; ++i) world->Step();
    EXPECT_TRUE(faded);
    EXPECT_EQ(music->volume(), 0.0f);
    music->SetMute(true);
    music->SetVolume(1.0f);
    EXPECT_EQ(device.playing().front().volume, 0.0f);
    node->SetActive(false);   // a disabled source stops
    EXPECT_TRUE(device.playing().empty());
}

TEST_F(AudioTest, MissingClipIsAToneAndABrokenFileIsLogged) {
    const AudioClipRef missing = AudioClip::Load(*resources, "Sounds/NotThereYet");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->generated());
    EXPECT_GT(missing->length(), 0.05);
    EXPECT_EQ(AudioClip::Load(*resources, "Sounds/NotThereYet"), missing);   // cached
    EXPECT_EQ(AudioClip::FromFile((root / "Sounds" / "Broken.ogg").string(), "Broken"), nullptr);
    const AudioClipRef broken = AudioClip::Load(*resources, "Sounds/Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->generated());
}

}  // namespace
