// The record set and its saved form. Model numbers (not names) are stored: they are fixed for good.
#include "game/data/DataAllModel.h"

#include <vector>

#include "engine/core/BoundedJsonReader.h"
#include "engine/core/JsonStringState.h"
#include "engine/core/Log.h"
#include "game/data/JsonReader.h"
#include "game/data/ModelTemplate.h"

namespace game {
using nlohmann::json;

DataModelRef DataAllModel::Find(TypeModel type) const {
    auto it = DataAll.find(type);
    return it == DataAll.end() ? nullptr : it->second;
}

DataModelRef DataAllModel::OpenModel(TypeModel type, const ModelTemplate& model, bool* created) {
    if (created) *created = false;
    DataModelRef& entry = DataAll[type];
    if (!entry) {
        entry = std::make_shared<DataModel>();
        for (const ModelTemplate::Part& part : model.parts)
            entry->DataPartTheModel.Insert(part.typePart, std::make_shared<DataPartTheModel>());
        if (created) *created = true;
        return entry;
    }
    entry->FitToTemplate(model, "DataAllModel: " + std::string(NameOf(type)));
    return entry;
}

DataModelRef DataAllModel::ResetDataModel(TypeModel type, const ModelTemplate& model) {
    auto fresh = std::make_shared<DataModel>();
    fresh->SetDataModel(DataModel::InitializeDataModel(model), false, false);
    DataAll[type] = fresh;
    return fresh;
}

bool DataAllModel::AddIdColorMaskFill(TypeModel type, int typePart, int id) {
    DataModelRef model = Find(type);
    if (!model) {
        engine::Log::Error("AddIdColorMaskFill: no record for model " + std::string(NameOf(type)));
        return false;
    }
    return model->AddIdColorMaskFill(typePart, id);
}

json DataAllModel::ToJson() const {
    json all = json::array();
    for (const auto& [type, model] : DataAll)
        if (model) all.push_back(json::array({static_cast<int>(type), model->ToJson()}));
    return json{{"DataAll", std::move(all)}};
}

DataAllModel DataAllModel::FromJson(const json& value, JsonReader& reader) {
    DataAllModel record;
    const json* all = reader.Member(value, "", "DataAll");
    if (!all) return record;
    if (!all->is_array()) {
        reader.Error("DataAll", "expected a list of [model number, model] pairs, found " +
                                    std::string(all->type_name()));
        return record;
    }
    for (std::size_t i = 0; i < all->size(); ++i) record.AddEntry((*all)[i], JsonReader::Index("DataAll", i), reader);
    return record;
}

bool DataAllModel::AddEntry(const json& entry, const std::string& at, JsonReader& reader) {
    if (!entry.is_array() || entry.size() != 2) {
        reader.Error(at, "expected a [model number, model] pair, found " + engine::BoundedJsonReader::Describe(entry));
        return false;
    }
    auto number = reader.Int(entry[0], at + "[0]");
    if (!number) return false;
    auto type = TypeModelFromValue(*number);
    if (!type || *type == TypeModel::None) {
        reader.Error(at + "[0]", "no model has the number " + std::to_string(*number) + "; entry dropped");
        return false;
    }
    if (DataAll.count(*type)) {
        reader.Error(at + "[0]", "model " + std::string(NameOf(*type)) + " appears twice; the repeat is dropped");
        return false;
    }
    DataAll[*type] = std::make_shared<DataModel>(
        DataModel::FromJson(entry[1], "DataAll[" + std::string(NameOf(*type)) + "]", reader));
    return true;
}

namespace {

std::size_t SkipSpace(std::string_view text, std::size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t')) ++i;
    return i;
}

// Whether a model entry "[number, {" starts at `i`.
bool EntryStartsAt(std::string_view text, std::size_t i) {
    if (text[i] != '[') return false;
    i = SkipSpace(text, i + 1);
    if (i < text.size() && text[i] == '-') ++i;
    const std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == digits) return false;
    i = SkipSpace(text, i);
    if (i >= text.size() || text[i] != ',') return false;
    i = SkipSpace(text, i + 1);
    return i < text.size() && text[i] == '{';
}

// Where an entry "[number, {" starts, and one past the bracket that closes it (npos when the text ends first).
struct EntrySpan {
    std::size_t start, end = std::string_view::npos;
};

// Every entry of the text with its end, found in one pass. Brackets count outside strings only. A record
// holds no text with "[number, {" in it, so one met inside a string means a quote out of place has swapped
// what is text and what is not: the pass takes it as outside any string, and the stray quote costs only the
// entries it is in. Brackets are not matched by kind: the entry's own parse judges that.
std::vector<EntrySpan> FindEntries(std::string_view text) {
    std::vector<EntrySpan> entries;
    struct Open {
        std::size_t entry;
        long depth;  // outside the entry's bracket
    };
    std::vector<Open> open;
    long depth = 0;
    engine::JsonStringState strings;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '[' && EntryStartsAt(text, i)) {
            strings.Reset();
            open.push_back({entries.size(), depth++});
            entries.push_back({i});
        } else if (strings.Outside(c)) {
            if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}') {
                --depth;
                if (!open.empty() && open.back().depth == depth) {
                    entries[open.back().entry].end = i + 1;
                    open.pop_back();
                }
            }
        }
    }
    return entries;
}

// A model's object, as opposed to a part's, which has the same "[key, {" shape.
bool LooksLikeModel(const json& entry) {
    return entry.is_array() && entry.size() == 2 && entry[1].is_object() && entry[1].contains("DataPartTheModel") &&
           entry[1].contains("IsPlay");
}

// How many unused entries (damaged, or not models) may hold the one being read. A whole model entry is never
// read again inside, and a model's parts are one level below it, so every byte is parsed a bounded number of
// times however the text nests: a hostile record cannot freeze the start. A record broken in more places than
// this loses its later entries to the kept copy.
constexpr std::size_t kMaxUnusedAround = 16;

}  // namespace

DataAllModel DataAllModel::Salvage(std::string_view text, JsonReader& reader, int* found) {
    DataAllModel record;
    int tried = 0;
    std::size_t usedUntil = 0;
    std::vector<std::size_t> unusedEnds;  // of the unused entries around the current one, innermost last
    for (const EntrySpan& span : FindEntries(text)) {
        if (span.start < usedUntil || span.end == std::string_view::npos) continue;
        while (!unusedEnds.empty() && unusedEnds.back() <= span.start) unusedEnds.pop_back();
        if (unusedEnds.size() >= kMaxUnusedAround) continue;
        auto entry = engine::BoundedJsonReader::Parse(text.substr(span.start, span.end - span.start),
                                                      engine::BoundedJsonReader::kSave);
        bool used = false;
        if (entry && LooksLikeModel(*entry)) {  // else damaged, or a part inside a model
            ++tried;
            used = record.AddEntry(*entry, "entry at byte " + std::to_string(span.start), reader);
        }
        if (used)
            usedUntil = span.end;
        else
            unusedEnds.push_back(span.end);
    }
    if (found) *found = tried;
    return record;
}

std::shared_ptr<const DataAllModel> DataAllModel::Snapshot() const {
    auto copy = std::make_shared<DataAllModel>();
    for (const auto& [type, model] : DataAll) {
        if (!model) continue;
        auto entry = std::make_shared<DataModel>();
        entry->IsPlay = model->IsPlay;
        entry->IsDone = model->IsDone;
        for (const auto& [key, part] : model->DataPartTheModel)
            entry->DataPartTheModel.Insert(key, std::make_shared<DataPartTheModel>(*part));
        copy->DataAll.emplace(type, std::move(entry));
    }
    return copy;
}

void to_json(json& value, const DataAllModel& record) {
    value = record.ToJson();
}

void from_json(const json& value, DataAllModel& record) {
    JsonReader reader("saved DataAllModel");
    record = DataAllModel::FromJson(value, reader);
}

}  // namespace game
