// A model's progress. The part map keeps the template's part order, because the first entry decides IsPlay
// and the game colours parts in that order.
#include "game/data/DataModel.h"

#include <unordered_set>

#include "engine/core/BoundedJsonReader.h"
#include "engine/core/ErrorTally.h"
#include "engine/core/Log.h"
#include "game/data/JsonReader.h"
#include "game/data/ModelTemplate.h"

namespace game {
using nlohmann::json;

// Replaces the whole map and takes both flags as given; IsPlay is not worked out from the parts
// here, so the caller must pass flags that match them.
void DataModel::SetDataModel(DataPartMap dataPart, bool isPlay, bool isDone) {
    DataPartTheModel = std::move(dataPart);
    IsPlay = isPlay;
    IsDone = isDone;
}

DataPartMap DataModel::InitializeDataModel(const ModelTemplate& model) {
    DataPartMap parts;
    // Each part gets an entry object of its own. Sharing one between keys would make a marble
    // coloured in one part appear in the others.
    for (const ModelTemplate::Part& part : model.parts)
        parts.Insert(part.typePart, std::make_shared<game::DataPartTheModel>());
    return parts;
}

// Null is refused because the other methods, ToJson among them, use the entries without checking.
// A refused call changes neither the map nor IsPlay.
void DataModel::SetDataPartTheModel(int typePart, DataPartTheModelRef data) {
    if (!data) {
        engine::Log::Error("SetDataPartTheModel: no part data for part key " + std::to_string(typePart));
        return;
    }
    DataPartTheModel.Set(typePart, std::move(data));
    // The map cannot be empty after Set, so front() is valid. With parts 0 and 1 in that order,
    // storing ids under part 1 while part 0 is empty leaves IsPlay as it was. The flag is only
    // ever raised here, never lowered.
    if (!DataPartTheModel.front().second->listIdMarblesFillColor.empty()) IsPlay = true;
}

// The id is not compared with the part's marble count, which this record does not know, and IsPlay
// is left alone.
bool DataModel::AddIdColorMaskFill(int typePart, int id) {
    DataPartTheModelRef* part = DataPartTheModel.Find(typePart);
    if (!part) {
        engine::Log::Error("AddIdColorMaskFill: the record has no part " + std::to_string(typePart));
        return false;
    }
    return (*part)->AddId(id);
}

int DataModel::FitToTemplate(const ModelTemplate& model, std::string_view where) {
    int changes = 0;
    // A record with a million bad ids must not write a million lines: one per kind, and a count.
    engine::ErrorTally tally;
    // Every problem counts towards the result, even when the tally folds its line into a summary;
    // the kind is the text that groups them.
    auto report = [&](const char* kind, const std::string& what) {
        tally.Note(std::string(where) + ": " + kind, std::string(where) + ": " + what);
        ++changes;
    };
    // The two lists hold the same known keys, once in the record's order and once in the
    // template's, so they differ only when the order does. For template parts 0, 1, 2 and record
    // keys 2, 0, 7 they are 2, 0 and 0, 2. That makes three changes in all: 7 dropped, the order,
    // and part 1 added later.
    std::vector<int> keptOrder, templateOrder;
    for (const auto& [key, part] : DataPartTheModel) {
        if (model.FindPart(key))
            keptOrder.push_back(key);
        else
            report("parts not in the template", "part " + std::to_string(key) + " is not in the template; dropped");
    }
    for (const ModelTemplate::Part& templatePart : model.parts)
        if (DataPartTheModel.Contains(templatePart.typePart)) templateOrder.push_back(templatePart.typePart);
    if (keptOrder != templateOrder) report("order", "parts were out of the template's order; reordered");

    // Walking the template rather than the record gives the right order and leaves unknown keys
    // behind without erasing them.
    DataPartMap fitted;
    for (const ModelTemplate::Part& templatePart : model.parts) {
        const DataPartTheModelRef* found = DataPartTheModel.Find(templatePart.typePart);
        // A null entry is treated as a missing part. Otherwise the same object is carried over, so
        // a component sharing it stays tied to the record.
        DataPartTheModelRef part = found && *found ? *found : nullptr;
        if (!part) {
            report("missing parts", "part " + std::to_string(templatePart.typePart) + " was missing; added empty");
            part = std::make_shared<game::DataPartTheModel>();
        }
        const int count = static_cast<int>(templatePart.marbles.size());
        std::unordered_set<int> seen;
        std::vector<int> kept;
        kept.reserve(part->listIdMarblesFillColor.size());
        // With 3 marbles, the list 2, 5, 2, 0 becomes 2, 0 with two changes: 5 is out of range and
        // the second 2 is a repeat. The first occurrence stays, which preserves the colouring
        // order.
        for (int id : part->listIdMarblesFillColor) {
            if (id < 0 || id >= count)
                report("marble ids outside their part", "part " + std::to_string(templatePart.typePart) + ": marble id " + std::to_string(id) +
                       " is outside its " + std::to_string(count) + " marbles; dropped");
            else if (!seen.insert(id).second)
                report("repeated marble ids", "part " + std::to_string(templatePart.typePart) + ": marble id " + std::to_string(id) +
                       " recorded twice; the repeat is dropped");
            else
                kept.push_back(id);
        }
        // Edit in place: a part component may already refer to this entry.
        if (kept.size() != part->listIdMarblesFillColor.size())
            part->listIdMarblesFillColor = std::move(kept);
        fitted.Insert(templatePart.typePart, std::move(part));
    }
    DataPartTheModel = std::move(fitted);
    return changes;
}

json DataModel::ToJson() const {
    json parts = json::array();
    // Pairs in an array keep the part order. An object would sort its keys as text, putting "10"
    // before "2", and the wrong part could then come first.
    for (const auto& [key, part] : DataPartTheModel) parts.push_back(json::array({key, part->ToJson()}));
    return json{{"IsPlay", IsPlay}, {"IsDone", IsDone}, {"DataPartTheModel", std::move(parts)}};
}

// Checks only what can be told without a template: shapes, negative keys and repeats. Unknown
// parts and ids past the end are left to FitToTemplate.
DataModel DataModel::FromJson(const json& value, const std::string& path, JsonReader& reader) {
    DataModel model;
    if (!value.is_object()) {
        reader.Error(path, "expected an object, found " + std::string(value.type_name()));
        return model;
    }
    model.IsPlay = reader.BoolOr(value, path, "IsPlay", false);
    model.IsDone = reader.BoolOr(value, path, "IsDone", false);
    const std::string partsPath = JsonReader::Join(path, "DataPartTheModel");
    const json* parts = reader.Member(value, path, "DataPartTheModel");
    if (!parts) return model;
    if (!parts->is_array()) {
        reader.Error(partsPath,
                     "expected a list of [part key, part] pairs, found " + std::string(parts->type_name()));
        return model;
    }
    for (std::size_t i = 0; i < parts->size(); ++i) {
        const json& entry = (*parts)[i];
        const std::string at = JsonReader::Index(partsPath, i);
        // The size must be settled first, because entry[0] and entry[1] are read below without a
        // bounds check.
        if (!entry.is_array() || entry.size() != 2) {
            reader.Error(at, "expected a [part key, part] pair, found " + engine::BoundedJsonReader::Describe(entry));
            continue;
        }
        auto key = reader.Int(entry[0], at + "[0]");
        if (!key) continue;
        if (*key < 0) {
            reader.Error(at + "[0]", "negative part key " + std::to_string(*key) + "; entry dropped");
            continue;
        }
        // The first entry for a key wins: keys 0, 1, 0 give the first 0 and then 1.
        if (model.DataPartTheModel.Contains(*key)) {
            reader.Error(at + "[0]",
                         "part key " + std::to_string(*key) + " appears twice; the repeat is dropped");
            continue;
        }
        // A pair with a good key is inserted even when its part is damaged; the part falls back to
        // defaults, so the key keeps its place in the order.
        model.DataPartTheModel.Insert(*key,
                                      std::make_shared<game::DataPartTheModel>(
                                          game::DataPartTheModel::FromJson(entry[1], at + "[1]", reader)));
    }
    return model;
}

}  // namespace game
