// A sound collection: which clip plays for each SoundType. Authored as content, a JSON object
// {"soundCollection": {"Click": "Sounds/Click", ...}} of clip resource paths.
#pragma once
#include <map>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "game/audio/SoundType.h"

namespace engine {
class Resources;
}

namespace game {

class SoundData {
public:
    std::map<SoundType, engine::AudioClipRef> soundCollection;

    // The clip stored for `soundType`; null, with the error "SoundCollection does not have <name>", when none.
    engine::AudioClipRef GetSound(SoundType soundType) const;

    // The collection at a resource path ("Data/SoundEffect"), cached by the resources. An unknown sound name
    // or a value that is not a path is logged and skipped; a missing or malformed file gives an empty collection.
    static std::shared_ptr<const SoundData> Load(engine::Resources& resources, std::string_view path);
};

}  // namespace game
