// Reading is forgiving by design: a bad entry costs its own name only, never the screen.
#include "game/data/DisplayNames.h"

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/data/JsonReader.h"
#include "game/data/ModelDisplayName.h"

namespace game {
namespace {

using Names = std::map<std::string, std::string, std::less<>>;

std::string Find(const Names& names, std::string_view key) {
    // The maps compare with std::less<>, so the view is looked up directly, without building a
    // string for it.
    auto it = names.find(key);
    return it != names.end() ? it->second : DisplayNames::FromKey(key);
}

// Adds to `out` without clearing it; ReadJson empties both maps beforehand and makes sure the
// document is an object.
void ReadNames(const nlohmann::json& json, const char* member, Names& out, JsonReader& reader) {
    const nlohmann::json* names = reader.Member(json, "", member);
    if (!names) return;
    if (!names->is_object()) {
        reader.Error(member, "expected an object of names");
        return;
    }
    for (const auto& [key, value] : names->items()) {
        // The type is tested first because get<std::string>() throws on other types. An empty name
        // is refused too, so the key falls back to FromKey instead of showing a blank tile.
        if (value.is_string() && !value.get<std::string>().empty())
            out[key] = value.get<std::string>();
        else
            reader.Error(JsonReader::Join(member, key), "expected a name");
    }
}

}  // namespace

std::string DisplayNames::Model(std::string_view typeModel) const { return Find(models, typeModel); }

std::string DisplayNames::Category(std::string_view category) const { return Find(categories, category); }

std::string DisplayNames::FromKey(std::string_view key) { return DisplayNameOf(std::string(key)); }

void DisplayNames::ReadJson(const nlohmann::json& doc, JsonReader& reader) {
    // Both maps are emptied before the document is checked, so an unusable one leaves no old names
    // and every lookup falls back to its key.
    models.clear();
    categories.clear();
    if (!doc.is_object()) {
        reader.Error("", "expected an object with Models and Categories");
        return;
    }
    // The sections are read separately: a missing or mistyped Models does not stop Categories from
    // being used.
    ReadNames(doc, "Models", models, reader);
    ReadNames(doc, "Categories", categories, reader);
}

std::shared_ptr<const DisplayNames> DisplayNames::Load(engine::Resources& resources, std::string_view path) {
    // The object is returned even when the file gave nothing, since an empty DisplayNames still
    // answers every lookup through FromKey.
    return resources.Get<DisplayNames>(path, [](const engine::Resources& res, std::string_view p) {
        auto names = std::make_shared<DisplayNames>();
        if (auto content = res.LoadJson(p)) {
            JsonReader reader{std::string(p)};
            names->ReadJson(*content, reader);
        }
        return std::shared_ptr<const DisplayNames>(std::move(names));
    });
}

std::shared_ptr<const DisplayNames> DisplayNames::Of(engine::World* world) {
    if (world && world->hasResources()) return Load(world->resources());
    // One empty instance, created on first use, serves every call without a world or its
    // resources, so callers can use the result without a null check.
    static const auto none = std::make_shared<const DisplayNames>();
    return none;
}

}  // namespace game
