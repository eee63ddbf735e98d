// The record reaches the store only at the save points; in between it lives here.
#include "game/data/DataUser.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "game/data/JsonReader.h"
#include "game/data/KeyES3Manager.h"
#include "game/data/ModelTemplate.h"

namespace game {

void DataUser::Start() {
    LoadDataAllModel();
}

bool DataUser::LoadDataAllModel() {
    if (!world().hasSaves()) {
        engine::Log::Error("DataUser: no save store; the progress record stays in memory only");
        return false;
    }
    engine::SaveStore& saves = world().saves();
    const char* key = KeyES3Manager::KeyDataAllModel;
    // Problems are summed up in a line or two: a record with a million bad ids must not log a million lines.
    JsonReader reader("saved DataAllModel", false);
    if (saves.KeyExists(key)) {
        dataUserAllModel = DataAllModel::FromJson(saves.Load<nlohmann::json>(key), reader);
        if (reader.errorCount() == 0) return true;
        engine::Log::Error("DataUser: " + std::to_string(reader.errorCount()) +
                           " problem(s) in the saved progress; the rest of it is used. First: " +
                           reader.errors().front());
        // What could not be used is kept before the next save point replaces it.
        if (!keptDamagedRecord_) saves.KeepCopy(key);
        keptDamagedRecord_ = true;
        return true;
    }
    if (auto text = saves.UndecodableText(key)) {
        int tried = 0;
        dataUserAllModel = DataAllModel::Salvage(*text, reader, &tried);
        engine::Log::Error("DataUser: the saved progress cannot be read whole; " +
                           std::to_string(dataUserAllModel.DataAll.size()) + " whole model entries were recovered" +
                           (reader.errorCount() ? " (" + std::to_string(reader.errorCount()) + " problem(s) within them)"
                                                : std::string()));
        return true;
    }
    engine::Log::Trace("DataUser: no saved progress yet");
    return false;
}

void DataUser::SaveDataAllModel() {
    if (!world().hasSaves()) {
        engine::Log::Error("DataUser: no save store; the progress record was not saved");
        return;
    }
    // The copy is all a save point costs this frame; the writer encodes and writes it.
    world().saves().SaveLater(KeyES3Manager::KeyDataAllModel,
                              [snapshot = dataUserAllModel.Snapshot()] { return snapshot->ToJson(); });
}

DataModelRef DataUser::OpenModel(TypeModel type, const ModelTemplate& model) {
    bool created = false;
    DataModelRef entry = dataUserAllModel.OpenModel(type, model, &created);
    if (created) SaveDataAllModel();
    return entry;
}

DataModelRef DataUser::ResetDataModel(TypeModel type, const ModelTemplate& model) {
    return dataUserAllModel.ResetDataModel(type, model);
}

bool DataUser::AddIdColorMaskFill(TypeModel type, int typePart, int id) {
    return dataUserAllModel.AddIdColorMaskFill(type, typePart, id);
}

}  // namespace game
