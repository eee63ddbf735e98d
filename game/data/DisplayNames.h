// The names a player reads on tiles and titles, shipped as "Data/DisplayNames": "Flag_Portuga" shows as
// "Portugal", "Trafic" as "Traffic". Saves, events and nodes keep the TypeModel and category names; only what
// is drawn changes. A name the file lacks is made from the key itself, so a new model is never nameless.
//
// The file: {"Models": {"Flag_Portuga": "Portugal", ...}, "Categories": {"Trafic": "Traffic", ...}}
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class Resources;
class World;
}  // namespace engine

namespace game {

class JsonReader;

class DisplayNames {
  public:
    static constexpr const char* kResourcePath = "Data/DisplayNames";

    std::map<std::string, std::string, std::less<>> models;
    std::map<std::string, std::string, std::less<>> categories;

    std::string Model(std::string_view typeModel) const;    // the player's name of a model
    std::string Category(std::string_view category) const;  // the player's name of a category

    // What a key reads as without a name of its own: "brick_emoji_zzz" as "Emoji zzz", "Trafic" as is.
    static std::string FromKey(std::string_view key);

    // Non-string names are skipped with an error; the rest stays.
    void ReadJson(const nlohmann::json& json, JsonReader& reader);

    // From the content, cached; empty (errors logged) when the file is missing, never null.
    static std::shared_ptr<const DisplayNames> Load(engine::Resources& resources,
                                                    std::string_view path = kResourcePath);
    // The world's names, or none (every name from its key) in a world without content.
    static std::shared_ptr<const DisplayNames> Of(engine::World* world);
};

}  // namespace game
