// Collections are content: each entry names a SoundType and the clip's resource path. Entries that do not
// fit are reported with the file's path and left out, so one typo silences one sound, not all of them.
#include "game/audio/SoundData.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {

// Turns a content file into a map from sound type to clip and answers lookups in it. Load gives
// the resources a build function that reads the JSON, checks it in stages and fills the map.
// GetSound then searches that map; an entry holding a null clip counts as missing, so the caller
// gets null and an error line in both cases.
engine::AudioClipRef SoundData::GetSound(SoundType soundType) const {
    if (auto it = soundCollection.find(soundType); it != soundCollection.end() && it->second) return it->second;
    engine::Log::Error("SoundCollection does not have " + std::string(NameOf(soundType)));
    return nullptr;
}

std::shared_ptr<const SoundData> SoundData::Load(engine::Resources& resources, std::string_view path) {
    auto build = [&resources](const engine::Resources& res, std::string_view at) -> std::shared_ptr<const SoundData> {
        auto data = std::make_shared<SoundData>();
        const std::string where(at);
        std::optional<nlohmann::json> json = res.LoadJson(at);
        if (!json) {
            engine::Log::Error("SoundData " + where + ": not found or not JSON; the collection is empty");
            // An empty collection rather than null, so callers can still call GetSound, which then
            // misses for each type.
            return data;
        }
        // The contains test matters because the parsed value is not const: indexing it with an
        // absent key would insert a null member.
        const nlohmann::json* entries = json->is_object() && json->contains("soundCollection")
                                            ? &(*json)["soundCollection"]
                                            : nullptr;
        if (!entries || !entries->is_object()) {
            engine::Log::Error("SoundData " + where + ": \"soundCollection\" must be an object; the collection is empty");
            return data;
        }
        for (const auto& [name, value] : entries->items()) {
            const std::optional<SoundType> type = SoundTypeFromName(name);
            if (!type) {
                engine::Log::Error("SoundData " + where + ": unknown sound \"" + name + "\" skipped");
                continue;
            }
            // The type test must come first, since get<std::string>() throws on a number, a list
            // or null.
            if (!value.is_string() || value.get<std::string>().empty()) {
                engine::Log::Error("SoundData " + where + ": sound \"" + name + "\" needs a clip path; skipped");
                continue;
            }
            data->soundCollection[*type] = engine::AudioClip::Load(resources, value.get<std::string>());
        }
        return data;
    };
    return resources.Get<SoundData>(path, build);
}

}  // namespace game
