// Audio in no-device mode: one-shots overlap and retire when their clip ends, the music source loops and
// fades in real time, a missing clip falls back to a tone, and a bad file is an error, not a crash. Files
// decode in the background; with SDL's silent driver, music started before the device opens still plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundStream.h"
#include "engine/audio/StreamMixer.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// A 16-bit mono WAV at 22.05 kHz, as the shipped effects are: the decode has to resample and widen it.
void WriteWav(const std::filesystem::path& file, double seconds) {
    const auto frames = uint32_t(seconds * 22050);
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + frames * 2);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
    out << "data";
    u32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) u16(uint16_t(int16_t((i % 50) * 400 - 10000)));
}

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
        WriteWav(root / "Sounds" / "Pop.wav", 0.1);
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

TEST_F(AudioTest, FileClipDecodesInTheBackgroundAndRetiresOnItsLength) {
    const AudioClipRef pop = AudioClip::Load(*resources, "Sounds/Pop");
    const auto direct = AudioClip::FromFile((root / "Sounds" / "Pop.wav").string(), "Pop");
    ASSERT_NE(direct, nullptr);
    auto* effects = node->AddComponent<AudioSource>();
    effects->PlayOneShot(pop);   // whether or not the decode is done yet
    ASSERT_EQ(device.playing().size(), 1u);
    EXPECT_EQ(pop->samples(), direct->samples());
    EXPECT_TRUE(pop->ready());
    EXPECT_FALSE(pop->generated());
    EXPECT_NEAR(pop->length(), 0.1, 1e-3);
    for (int i = 0; i < 5; ++i) world->Step();   // 0.083 s
    EXPECT_EQ(device.playing().size(), 1u);
    for (int i = 0; i < 2; ++i) world->Step();   // 0.117 s
    EXPECT_TRUE(device.playing().empty());
}

// Reads a whole stream in pieces of `piece` frames, up to `most` frames.
std::vector<int16_t> ReadStream(SoundStream& stream, std::size_t piece, std::size_t most) {
    std::vector<int16_t> out;
    std::vector<int16_t> buffer(piece * AudioClip::kChannels);
    while (out.size() < most * AudioClip::kChannels && !stream.ended()) {
        const std::size_t got = stream.Read(buffer.data(), piece);
        out.insert(out.end(), buffer.begin(), buffer.begin() + std::ptrdiff_t(got * AudioClip::kChannels));
    }
    return out;
}

// The mean difference of two runs of stereo samples over `count` samples from `from` and `to`.
double MeanDifference(const std::vector<int16_t>& a, std::size_t from, const std::vector<int16_t>& b, std::size_t to,
                      std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) sum += std::abs(double(a[from + i]) - double(b[to + i]));
    return sum / double(count);
}

// A tune of six seconds stays mono at 22.05 kHz (a quarter of its size in the mixer's format) and streams out
// as the whole conversion would have it: as long, alike sample for sample, the same on both sides.
TEST_F(AudioTest, ALongClipStaysInItsOwnFormatAndStreamsAsTheWholeConversion) {
    WriteWav(root / "Sounds" / "Tune.wav", 6.0);
    const AudioClipRef tune = AudioClip::Load(*resources, "Sounds/Tune");
    const auto whole = AudioClip::FromFile((root / "Sounds" / "Tune.wav").string(), "Tune");
    ASSERT_NE(whole, nullptr);
    EXPECT_FALSE(whole->streamed());
    ASSERT_TRUE(tune->streamed());
    EXPECT_EQ(tune->channels(), 1);
    EXPECT_EQ(tune->rate(), 22050);
    EXPECT_NEAR(tune->length(), 6.0, 1e-3);
    EXPECT_EQ(tune->frames(), whole->frames() / 2);
    EXPECT_FALSE(AudioClip::Load(*resources, "Sounds/Pop")->streamed());   // short clips as before

    SoundStream stream(tune, false);
    const std::vector<int16_t> streamed = ReadStream(stream, 1000, whole->frames() * 2);
    EXPECT_TRUE(stream.ended());
    EXPECT_NEAR(double(streamed.size()), double(whole->samples().size()), 2.0 * 64);
    for (std::size_t i = 0; i + 1 < streamed.size(); i += 2) ASSERT_EQ(streamed[i], streamed[i + 1]) << i;
    const std::size_t middle = whole->samples().size() / 2;
    EXPECT_LT(MeanDifference(streamed, middle, whole->samples(), middle, 20000), 200.0);   // the wave spans 20,000

    // Without a device its voice lasts the tune's length, as any clip's does.
    node->AddComponent<AudioSource>()->PlayOneShot(tune);
    for (int i = 0; i < 355; ++i) world->Step();   // 5.92 s
    EXPECT_EQ(device.playing().size(), 1u);
    for (int i = 0; i < 10; ++i) world->Step();
    EXPECT_TRUE(device.playing().empty());
}

// Looping, the stream never ends and each round is the first one again: no frame lost or doubled at the seam.
TEST_F(AudioTest, ALoopingStreamComesRoundWithoutASeam) {
    WriteWav(root / "Sounds" / "Tune.wav", 5.0);
    const AudioClipRef tune = AudioClip::Load(*resources, "Sounds/Tune");
    ASSERT_TRUE(tune->streamed());
    SoundStream stream(tune, true);
    const std::size_t round = tune->frames() * 2;   // 22.05 kHz to 44.1 kHz
    const std::vector<int16_t> out = ReadStream(stream, 777, round * 3);
    EXPECT_FALSE(stream.ended());
    ASSERT_GE(out.size(), round * 3 * 2);
    const std::size_t at = round * 2 / 2;   // the middle of the first round, in samples
    EXPECT_LT(MeanDifference(out, at, out, at + round * 2, 20000), 50.0);
    EXPECT_LT(MeanDifference(out, at, out, at + round * 4, 20000), 50.0);
}

// Streamed voices are mixed at their own volume; one that ends is marked so; nothing to stream reads as an end.
TEST_F(AudioTest, StreamedVoicesMixAtTheirVolumeAndEnd) {
    WriteWav(root / "Sounds" / "Tune.wav", 5.0);
    const AudioClipRef tune = AudioClip::Load(*resources, "Sounds/Tune");
    ASSERT_TRUE(tune->streamed());
    SoundStream alone(tune, false);
    std::vector<int16_t> full(2048 * AudioClip::kChannels);
    ASSERT_EQ(alone.Read(full.data(), 2048), 2048u);

    StreamMixer mixer;   // not hooked to a device: mixed by hand
    const auto half = mixer.Play(tune, false, 0.5f);
    std::vector<int16_t> mixed(full.size(), 1234);
    mixer.MixInto(mixed.data(), mixed.size() * sizeof(int16_t));
    for (std::size_t i = 0; i < full.size(); ++i) ASSERT_NEAR(mixed[i], full[i] * 0.5, 1.0) << i;
    half->volume.store(0.0f);
    mixer.MixInto(mixed.data(), mixed.size() * sizeof(int16_t));
    for (int16_t v : mixed) ASSERT_EQ(v, 0);
    for (int i = 0; i < 200 && !half->ended.load(); ++i) mixer.MixInto(mixed.data(), mixed.size() * sizeof(int16_t));
    EXPECT_TRUE(half->ended.load());
    mixer.Remove(half);

    SoundStream nothing(nullptr, true);
    EXPECT_TRUE(nothing.ended());
    EXPECT_EQ(nothing.Read(full.data(), 16), 0u);
}

// Before, a voice started while the device was still to open stayed silent for good: the background music of
// the loading screen was never heard in a window.
TEST(AudioDeviceOpening, VoicesStartedBeforeTheDeviceOpensReachTheMixer) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world{WorldServices{}};
    world.scenes().Register(0, "A", [](Scene&) {});
    world.scenes().LoadScene(0);
    AudioDevice device(false);
    device.OpenAfterFirstFrame();
    device.Attach(world);
    auto* music = world.scenes().GetSceneByBuildIndex(0)->CreateRoot("Music")->AddComponent<AudioSource>();
    music->clip = AudioClip::Tone("Music", 220.0f, 0.5f, true);
    music->loop = true;
    music->Play();
    world.Step();
    EXPECT_FALSE(device.hasDevice());
    world.Step();
    ASSERT_TRUE(device.hasDevice()) << "SDL's dummy audio driver did not open";
    EXPECT_EQ(Mix_Playing(-1), 1);
    music->Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
    device.Detach(world);
}

}  // namespace
