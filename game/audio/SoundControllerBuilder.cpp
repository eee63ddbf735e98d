// The controller's node is built inactive and woken once its sources and collections are set, so that its
// creation step (reading and applying the switches) sees everything it drives.
#include "game/audio/SoundControllerBuilder.h"

#include <span>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/audio/SoundController.h"

namespace game {

std::shared_ptr<const SoundData> SoundControllerBuilder::Collection(engine::Resources& resources, const char* path,
                                                                    bool music) {
    if (resources.Resolve(path)) return SoundData::Load(resources, path);
    engine::Log::Trace(std::string("sound: no ") + path + " yet; every sound is looked up by its name");
    auto data = std::make_shared<SoundData>();
    const SoundType effects[] = {SoundType::BallImpact1, SoundType::BallImpact2, SoundType::BallImpact3,
                                 SoundType::Win, SoundType::Click};
    const SoundType tunes[] = {SoundType::BGMagnet};
    for (SoundType type : music ? std::span<const SoundType>(tunes) : std::span<const SoundType>(effects)) {
        const std::string clip = std::string(music ? "Music/" : "Sounds/") + std::string(NameOf(type));
        data->soundCollection[type] = engine::AudioClip::Load(resources, clip);
    }
    return data;
}

SoundController* SoundControllerBuilder::Build(engine::Scene& scene) {
    engine::Node* node = scene.CreateRoot("SoundController");
    node->SetActive(false);
    auto* effects = node->CreateChild("SoundSource")->AddComponent<engine::AudioSource>();
    auto* music = node->CreateChild("MusicSource")->AddComponent<engine::AudioSource>();
    music->loop = true;
    auto* controller = node->AddComponent<SoundController>();
    // Built with the first scene of a run and kept: the welcome screen's click already sounds, and a later
    // scene's copy gives way to it.
    controller->_isPersistent = true;
    controller->soundSource = effects;
    controller->musicSource = music;
    engine::World& world = scene.world();
    if (world.hasResources()) {
        engine::Resources& resources = world.resources();
        controller->effectSoundData = Collection(resources, kEffectCollection, false);
        controller->musicData = Collection(resources, kMusicCollection, true);
        music->clip = engine::AudioClip::Load(resources, kBackgroundMusic);
    }
    node->SetActive(true);
    return controller;
}

}  // namespace game
