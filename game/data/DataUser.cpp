// The record reaches the store only at the save points; in between it lives here.
#include "game/data/DataUser.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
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
    if (!saves.KeyExists(KeyES3Manager::KeyDataAllModel)) {
        engine::Log::Trace("DataUser: no saved progress yet");
        return false;
    }
    dataUserAllModel = saves.Load<DataAllModel>(KeyES3Manager::KeyDataAllModel);
    return true;
}

void DataUser::SaveDataAllModel() {
    if (!world().hasSaves()) {
        engine::Log::Error("DataUser: no save store; the progress record was not saved");
        return;
    }
    world().saves().Save(KeyES3Manager::KeyDataAllModel, dataUserAllModel);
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
