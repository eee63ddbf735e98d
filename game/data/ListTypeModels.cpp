// The screens' model lists. A bad entry costs its tile only; the screens build from what is left.
#include "game/data/ListTypeModels.h"

#include <set>
#include <string>

#include "engine/core/Resources.h"
#include "game/data/JsonReader.h"

namespace game {
using nlohmann::json;

namespace {

// Reads the two model lists and the ad slot counts from one JSON document. Load asks the resource
// store for the path and supplies a loader that fills a fresh object through ReadJson. ReadJson
// gives each list to ReadList with the material it must hold; bad entries are reported and dropped
// one by one, and the good ones keep the file's order. A slot count that is missing, mistyped or
// negative is reported and becomes 0.
std::vector<Model> ReadList(const json& value, const char* key, ModelMaterial material, JsonReader& reader) {
    std::vector<Model> out;
    const json* list = reader.Member(value, "", key);
    if (!list) return out;
    if (!list->is_array()) {
        reader.Error(key, "expected a list of model names");
        return out;
    }
    // Holds the models accepted so far in this list. The insertion is the last test in the chain
    // below, so a name refused earlier is not remembered.
    std::set<TypeModel> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = JsonReader::Index(key, i);
        auto name = reader.String((*list)[i], at);
        if (!name) continue;
        // None has to be refused by itself, since the name lookup may succeed for it although it
        // stands for no model.
        auto type = TypeModelFromName(*name);
        if (!type || *type == TypeModel::None) {
            reader.Error(at, "unknown model \"" + *name + "\"; skipped");
        } else if (MaterialOf(*type) != material) {
            reader.Error(at, "\"" + *name + "\" is a " + std::string(NameOf(MaterialOf(*type))) +
                                 " model, not a " + std::string(NameOf(material)) + " one; skipped");
        } else if (!seen.insert(*type).second) {
            reader.Error(at, "\"" + *name + "\" is listed twice; the second is skipped");
        } else {
            out.push_back(Model{*type});
        }
    }
    return out;
}

int ReadCount(const json& slots, const char* key, JsonReader& reader) {
    const std::string at = JsonReader::Join("NativeAdSlots", key);
    const json* member = reader.Member(slots, "NativeAdSlots", key);
    if (!member) return 0;
    auto count = reader.Int(*member, at);
    if (count && *count < 0) {
        reader.Error(at, "a count of slots cannot be negative");
        return 0;
    }
    // An empty count means Int has already logged the reason.
    return count.value_or(0);
}

}  // namespace

void ListTypeModels::ReadJson(const json& value, JsonReader& reader) {
    ListTypeModelsBall = ReadList(value, "ListTypeModelsBall", ModelMaterial::Ball, reader);
    ListTypeModelsBrick = ReadList(value, "ListTypeModelsBrick", ModelMaterial::Brick, reader);
    // Cleared first, so reading into an object already in use leaves no old counts behind when the
    // member is missing or wrong.
    nativeAdSlots = NativeAdSlots{};
    if (const json* slots = reader.Member(value, "", "NativeAdSlots")) {
        // Tested once here; otherwise each of the three ReadCount calls would report the same
        // wrong type.
        if (!slots->is_object()) {
            reader.Error("NativeAdSlots", "expected an object of slot counts");
            return;
        }
        nativeAdSlots.ListModel = ReadCount(*slots, "ListModel", reader);
        nativeAdSlots.PopupChooseModelBall = ReadCount(*slots, "PopupChooseModelBall", reader);
        nativeAdSlots.PopupChooseModelBrick = ReadCount(*slots, "PopupChooseModelBrick", reader);
    }
}

std::shared_ptr<const ListTypeModels> ListTypeModels::Load(engine::Resources& resources,
                                                           std::string_view path) {
    return resources.Get<ListTypeModels>(path, [](const engine::Resources& res, std::string_view p) {
        auto lists = std::make_shared<ListTypeModels>();
        if (auto content = res.LoadJson(p)) {
            // Lives only for this load, so its destructor logs the number of dropped errors as
            // soon as the lists are read.
            JsonReader reader{std::string(p)};
            lists->ReadJson(*content, reader);
        }
        return std::shared_ptr<const ListTypeModels>(std::move(lists));
    });
}

}  // namespace game
