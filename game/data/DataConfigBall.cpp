// The ball catalogue's category lists keep their authored display order.
#include "game/data/DataConfigBall.h"

#include "engine/core/Resources.h"
#include "game/data/JsonReader.h"

namespace game {
using nlohmann::json;

namespace {

// The object at `key` of `value`, or null (an error when present but not an object; none when absent).
const json* ObjectMember(const json& value, const char* key, JsonReader& reader) {
    // Null covers two cases the caller treats alike, absent and mistyped; only the second adds an
    // error here. Either way the caller skips that section and goes on with the other.
    const json* member = reader.Member(value, "", key);
    if (member && !member->is_object()) {
        reader.Error(key, "expected an object keyed by category name");
        return nullptr;
    }
    return member;
}

}  // namespace

void DataConfigBall::ReadJson(const json& value, JsonReader& reader) {
    // The base must run first: it fills AssetModels, and the category lists below accept only
    // models found there. The qualified name matters as well, since a plain ReadJson call would
    // come back to this override without end.
    DataConfig::ReadJson(value, reader);
    Catergorys.clear();
    IconsCatergory.clear();
    if (const json* categories = ObjectMember(value, "Catergorys", reader)) {
        for (const auto& [name, list] : categories->items()) {
            const std::string at = JsonReader::Join("Catergorys", name);
            // None is not singled out here as it is for models: a name is refused only when it
            // gives no category at all.
            auto category = TypeCatergoryFromName(name);
            if (!category) {
                reader.Error(at, "unknown category \"" + name + "\"; skipped");
                continue;
            }
            if (!list.is_array()) {
                reader.Error(at, "expected a list of model names");
                continue;
            }
            // The reference creates the category's entry before any model is checked, so a
            // category whose names are all skipped still exists, with an empty list. One that is
            // unknown or not a list gets no entry.
            std::vector<TypeModel>& models = Catergorys[*category];
            for (std::size_t i = 0; i < list.size(); ++i) {
                const std::string item = JsonReader::Index(at, i);
                auto text = reader.String(list[i], item);
                if (!text) continue;
                // A name passes three checks: it is a string, it names a model other than None,
                // and that model has pictures. Those that pass keep their order, so a list of A,
                // 5, B with A and B both in AssetModels gives A, B and one skipped item. A name
                // listed twice is shown twice, as repeats are not looked for.
                auto type = TypeModelFromName(*text);
                if (!type || *type == TypeModel::None)
                    reader.Error(item, "unknown model \"" + *text + "\"; skipped");
                else if (AssetModels.find(*type) == AssetModels.end())
                    reader.Error(item, "model \"" + *text + "\" has no entry in AssetModels; skipped");
                else
                    models.push_back(*type);
            }
        }
    }
    // Icons are read independently of the lists above: a category may have an icon and no models,
    // or models and no icon, so a lookup in one map says nothing about the other.
    if (const json* icons = ObjectMember(value, "IconsCatergory", reader)) {
        for (const auto& [name, icon] : icons->items()) {
            const std::string at = JsonReader::Join("IconsCatergory", name);
            auto category = TypeCatergoryFromName(name);
            if (!category) {
                reader.Error(at, "unknown category \"" + name + "\"; skipped");
                continue;
            }
            if (auto text = reader.String(icon, at)) IconsCatergory[*category] = *text;
        }
    }
}

std::shared_ptr<const DataConfigBall> DataConfigBall::Load(engine::Resources& resources,
                                                           std::string_view path) {
    // The object is made as a DataConfigBall, so the ReadJson call fills the pictures as well as
    // the categories in one pass over the file.
    return resources.Get<DataConfigBall>(path, [](const engine::Resources& res, std::string_view p) {
        auto config = std::make_shared<DataConfigBall>();
        if (auto content = res.LoadJson(p)) {
            JsonReader reader{std::string(p)};
            config->ReadJson(*content, reader);
        }
        return std::shared_ptr<const DataConfigBall>(std::move(config));
    });
}

}  // namespace game
