// The record set and its saved form. Model numbers (not names) are stored: they are fixed for good.
#include "game/data/DataAllModel.h"

#include "engine/core/BoundedJsonReader.h"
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
    for (std::size_t i = 0; i < all->size(); ++i) {
        const json& entry = (*all)[i];
        const std::string at = JsonReader::Index("DataAll", i);
        if (!entry.is_array() || entry.size() != 2) {
            reader.Error(at, "expected a [model number, model] pair, found " + engine::BoundedJsonReader::Describe(entry));
            continue;
        }
        auto number = reader.Int(entry[0], at + "[0]");
        if (!number) continue;
        auto type = TypeModelFromValue(*number);
        if (!type || *type == TypeModel::None) {
            reader.Error(at + "[0]",
                         "no model has the number " + std::to_string(*number) + "; entry dropped");
            continue;
        }
        if (record.DataAll.count(*type)) {
            reader.Error(at + "[0]",
                         "model " + std::string(NameOf(*type)) + " appears twice; the repeat is dropped");
            continue;
        }
        record.DataAll[*type] = std::make_shared<DataModel>(
            DataModel::FromJson(entry[1], "DataAll[" + std::string(NameOf(*type)) + "]", reader));
    }
    return record;
}

void to_json(json& value, const DataAllModel& record) {
    value = record.ToJson();
}

void from_json(const json& value, DataAllModel& record) {
    JsonReader reader("saved DataAllModel");
    record = DataAllModel::FromJson(value, reader);
}

}  // namespace game
