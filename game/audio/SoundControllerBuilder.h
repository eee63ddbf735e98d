// Puts the sound controller in a scene the way the game authors it: a "SoundController" root with an effect
// source and a looping music source, and the two collections read from content ("Data/SoundEffect",
// "Data/SoundMusic"). Until those files ship, every sound type is looked up at "Sounds/<name>" (effects) and
// "Music/<name>" (music), which the audio layer answers with a generated tone while a clip is missing.
#pragma once
#include <memory>

namespace engine {
class Resources;
class Scene;
}  // namespace engine

namespace game {

class SoundController;
class SoundData;

class SoundControllerBuilder {
public:
    static constexpr const char* kEffectCollection = "Data/SoundEffect";
    static constexpr const char* kMusicCollection = "Data/SoundMusic";
    static constexpr const char* kBackgroundMusic = "Sounds/BGMagnet";   // the shipped background loop

    // Without resources (plain tests) the sources are there but hold no clips.
    static SoundController* Build(engine::Scene& scene);

    // A collection from content, or the stand-in paths above when the file is not there.
    static std::shared_ptr<const SoundData> Collection(engine::Resources& resources, const char* path, bool music);
};

}  // namespace game
