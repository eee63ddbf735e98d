// A model catalogue: the pictures of each model. The brick catalogue is "Data/DataModelBrick" read as this.
// The file: {"AssetModels": {"brick_emoji_smile": {"SpriteModelFullColor": "...", "SpriteModelDefault":
// "..."}}}
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/data/AssetModel.h"
#include "game/data/TypeModel.h"

namespace engine {
class Resources;
}

namespace game {

class JsonReader;

class DataConfig {
  public:
    static constexpr const char* kBrickPath = "Data/DataModelBrick";

    virtual ~DataConfig() = default;

    std::map<TypeModel, AssetModel> AssetModels;

    const AssetModel* Find(TypeModel type) const;  // null when the catalogue has no pictures for it

    // Reads the fields this class knows; an unknown model name or a mistyped entry is skipped with an error.
    virtual void ReadJson(const nlohmann::json& json, JsonReader& reader);

    // The brick catalogue from the content, cached. A missing or unreadable file gives an empty catalogue
    // (errors logged), never null.
    static std::shared_ptr<const DataConfig> Load(engine::Resources& resources,
                                                  std::string_view path = kBrickPath);
};

}  // namespace game
