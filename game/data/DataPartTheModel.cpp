// A part's entry and its saved form. Lists are short enough (one part's marbles) for a linear duplicate
// check.
#include "game/data/DataPartTheModel.h"

#include <algorithm>
#include <unordered_set>

#include "game/data/JsonReader.h"

namespace game {
using nlohmann::json;

// The list is taken as it is, so the caller must pass ids without repeats. The object is changed
// in place, and everyone sharing it sees the new values.
void DataPartTheModel::SetDataPartTheModel(std::vector<int> listID, bool isShow) {
    listIdMarblesFillColor = std::move(listID);
    IsShow = isShow;
}

bool DataPartTheModel::Contains(int id) const {
    return std::find(listIdMarblesFillColor.begin(), listIdMarblesFillColor.end(), id) !=
           listIdMarblesFillColor.end();
}

// With 4, 1 recorded, adding 1 changes nothing and returns false, while adding 3 gives 4, 1, 3.
bool DataPartTheModel::AddId(int id) {
    if (Contains(id)) return false;
    listIdMarblesFillColor.push_back(id);
    return true;
}

json DataPartTheModel::ToJson() const {
    return json{{"listIdMarblesFillColor", listIdMarblesFillColor}, {"IsShow", IsShow}};
}

DataPartTheModel DataPartTheModel::FromJson(const json& value, const std::string& path, JsonReader& reader) {
    DataPartTheModel part;
    if (!value.is_object()) {
        reader.Error(path, "expected an object, found " + std::string(value.type_name()));
        return part;
    }
    // Read before the list, so the flag survives when the list is missing or mistyped and the
    // function returns early.
    part.IsShow = reader.BoolOr(value, path, "IsShow", false);
    const std::string listPath = JsonReader::Join(path, "listIdMarblesFillColor");
    const json* list = reader.Member(value, path, "listIdMarblesFillColor");
    if (!list) return part;
    if (!list->is_array()) {
        reader.Error(listPath, "expected a list of ids, found " + std::string(list->type_name()));
        return part;
    }
    // A saved list may be of any length, so repeats are found through a set; calling Contains for
    // each id would take time growing with the square of the length.
    std::unordered_set<int> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = JsonReader::Index(listPath, i);
        auto id = reader.Int((*list)[i], at);
        if (!id) continue;
        // The list 3, -1, 3, 0 gives 3, 0 and two errors. An id too large for the part passes,
        // since the marble count is not known here; DataModel::FitToTemplate drops it.
        if (*id < 0) {
            reader.Error(at, "negative marble id " + std::to_string(*id) + " dropped");
        } else if (!seen.insert(*id).second) {
            reader.Error(at, "marble id " + std::to_string(*id) + " recorded twice; the repeat is dropped");
        } else {
            part.listIdMarblesFillColor.push_back(*id);
        }
    }
    return part;
}

}  // namespace game
