// The brick catalogue. An entry the game cannot use is skipped with an error rather than refusing the file:
// the other models stay playable.
#include "game/data/DataConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/JsonReader.h"

namespace game {
using nlohmann::json;

// The pointer aims into AssetModels itself, so it holds only until ReadJson clears the map or the
// catalogue goes away.
const AssetModel* DataConfig::Find(TypeModel type) const {
    auto it = AssetModels.find(type);
    return it == AssetModels.end() ? nullptr : &it->second;
}

void DataConfig::ReadJson(const json& value, JsonReader& reader) {
    // Cleared before any check, so a file without a usable AssetModels leaves an empty catalogue
    // rather than the entries of an earlier read.
    AssetModels.clear();
    const json* models = reader.Member(value, "", "AssetModels");
    if (!models) return;
    if (!models->is_object()) {
        reader.Error("AssetModels", "expected an object keyed by model name");
        return;
    }
    for (const auto& [name, entry] : models->items()) {
        const std::string at = JsonReader::Join("AssetModels", name);
        auto type = TypeModelFromName(name);
        // None can come back as a value too, and is refused like an unknown name so that it never
        // becomes a key of the catalogue.
        if (!type || *type == TypeModel::None) {
            reader.Error(at, "unknown model \"" + name + "\"; entry skipped");
            continue;
        }
        AssetModel asset;
        // A picture that cannot be read becomes an empty path, but the entry is still stored: Find
        // then returns a model without that picture, not null.
        asset.SpriteModelFullColor = reader.StringOr(entry, at, "SpriteModelFullColor", "");
        asset.SpriteModelDefault = reader.StringOr(entry, at, "SpriteModelDefault", "");
        AssetModels[*type] = std::move(asset);
    }
}

std::shared_ptr<const DataConfig> DataConfig::Load(engine::Resources& resources, std::string_view path) {
    // The lambda builds the catalogue for Get. It returns an object even when LoadJson gives
    // nothing, which is why callers receive an empty catalogue instead of null.
    return resources.Get<DataConfig>(path, [](const engine::Resources& res, std::string_view p) {
        auto config = std::make_shared<DataConfig>();
        if (auto content = res.LoadJson(p)) {
            JsonReader reader{std::string(p)};
            config->ReadJson(*content, reader);
        }
        return std::shared_ptr<const DataConfig>(std::move(config));
    });
}

}  // namespace game
