// A world for the sound tests: an in-memory save store, a no-device audio output, a haptics player that only
// records, and a sound controller built the way the game scene builds it.
#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/SdlHapticsPlayer.h"
#include "engine/store/SaveStore.h"
#include "game/audio/SoundController.h"

namespace sound_testing {

struct SoundTestWorld : ::testing::Test {
    std::unique_ptr<engine::SaveStore> store = engine::SaveStore::Open(":memory:");
    engine::World world{engine::WorldServices{.saves = store.get()}};
    engine::AudioDevice device{false};
    engine::SdlHapticsPlayer haptics{false};
    engine::AudioClipRef click = engine::AudioClip::Tone("Click", 880.0f, 0.1f);
    engine::AudioClipRef impact1 = engine::AudioClip::Tone("BallImpact1", 440.0f, 0.1f);
    engine::AudioClipRef impact2 = engine::AudioClip::Tone("BallImpact2", 520.0f, 0.1f);
    engine::AudioClipRef win = engine::AudioClip::Tone("Win", 660.0f, 0.5f);
    engine::AudioClipRef background = engine::AudioClip::Tone("Background", 220.0f, 5.0f, true);
    engine::AudioClipRef jingle = engine::AudioClip::Tone("Jingle", 330.0f, 0.5f, true);
    engine::AudioSource* effects = nullptr;
    engine::AudioSource* music = nullptr;

    SoundTestWorld() {
        engine::Log::Clear();
        device.Attach(world);
        haptics.Attach(world);
    }

    // The controller wakes with its sources and collections already set, as the scene authors them.
    game::SoundController* MakeController() {
        engine::Node* node = world.scenes().persistentScene().CreateRoot("SoundController");
        node->SetActive(false);
        effects = node->CreateChild("Effects")->AddComponent<engine::AudioSource>();
        music = node->CreateChild("Music")->AddComponent<engine::AudioSource>();
        music->clip = background;
        music->loop = true;
        auto* controller = node->AddComponent<game::SoundController>();
        controller->soundSource = effects;
        controller->musicSource = music;
        auto effectData = std::make_shared<game::SoundData>();
        effectData->soundCollection = {{game::SoundType::Click, click},
                                       {game::SoundType::BallImpact1, impact1},
                                       {game::SoundType::BallImpact2, impact2},
                                       {game::SoundType::Win, win}};
        controller->effectSoundData = effectData;
        auto musicData = std::make_shared<game::SoundData>();
        musicData->soundCollection = {{game::SoundType::BGMagnet, jingle}};
        controller->musicData = musicData;
        node->SetActive(true);
        return controller;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    // Names of the effects the device is playing now (the music's clip left out), in the order they started.
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (const auto& voice : device.playing())
            if (!music || !music->clip || voice.clip != music->clip->name()) names.push_back(voice.clip);
        return names;
    }
    bool LoggedError(const std::string& part) const {
        for (const engine::LogLine& line : engine::Log::Recent())
            if (line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace sound_testing
