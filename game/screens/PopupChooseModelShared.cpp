// The pick follows the selection screen's steps in order: the template, the record (saved at once when it was
// created), the gameplay controller shown and handed the model, this screen hidden, then the events.
#include "game/screens/PopupChooseModelShared.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsManager.h"
#include "game/audio/Feedback.h"
#include "game/data/DataAsset.h"
#include "game/data/DataConfig.h"
#include "game/data/DataUser.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/ModelPrefab.h"
#include "game/services/AnalyticsManager.h"

namespace game {
namespace {

constexpr const char* kSelectItemFirst = "Select_Item_First";

}  // namespace

const CachedModelTemplate* PopupChooseModelShared::CachedTemplate(TypeModel type) {
    if (auto it = AssetModels.find(type); it != AssetModels.end()) return &it->second;
    engine::World& world = self().world();
    if (!world.hasResources()) {
        engine::Log::Error("selection screen: no resources to load the template of " +
                           std::string(NameOf(type)));
        return nullptr;
    }
    DataAsset* asset = DataAsset::I();
    const std::string path = modelMaterialDataNew.NameFileModel.empty()
                                 ? ModelTemplate::ResourcePath(type)
                                 : modelMaterialDataNew.TemplatePath(type);
    auto data = ModelTemplate::Load(world.resources(), path, asset ? asset->paletteSize() : 0);
    if (!data) {
        engine::Log::Error("selection screen: no template at '" + path + "'; the model cannot be opened");
        return nullptr;
    }
    return &AssetModels.emplace(type, CachedModelTemplate{data, ModelPrefab::Make(data)}).first->second;
}

bool PopupChooseModelShared::PickModel(TypeModel type) {
    if (!CachedTemplate(type)) return false;
    Feedback::Click(self().world());
    AdsManager::InterstitialGate([this, type] { PickFollowUp(type); });
    return true;
}

void PopupChooseModelShared::PickFollowUp(TypeModel type) {
    const CachedModelTemplate* cached = CachedTemplate(type);
    DataUser* user = DataUser::I();
    GamePlayController* controller = PopupGamePlay.get() ? PopupGamePlay.get() : GamePlayController::I();
    if (!cached || !user || !controller) {
        engine::Log::Error("selection screen: the pick of " + std::string(NameOf(type)) +
                           " needs a template, the progress record and the gameplay controller");
        return;
    }
    DataModelRef entry = user->OpenModel(type, *cached->data);
    AssetModel pictures;
    if (const DataConfig* catalogue = Catalogue())
        if (const AssetModel* found = catalogue->Find(type)) pictures = *found;
    controller->node()->SetActive(true);
    controller->SetUpModel(entry, cached->prefab, 0, pictures);
    self().node()->SetActive(false);

    engine::World& world = self().world();
    if (world.hasSaves() && !world.saves().Load<bool>(kSelectItemFirst, false)) {
        world.saves().Save(kSelectItemFirst, true);
        AnalyticsManager::SendCheckPoint("checkpoint_pick_item");
    }
    if (AdmobManager* admob = AdmobManager::Instance()) admob->ReloadBanner();
    AnalyticsManager::Send("pick_model_" + std::string(NameOf(type)));
}

DataPartMap PopupChooseModelShared::InitializeDataModel(TypeModel typeModel) {
    const CachedModelTemplate* cached = CachedTemplate(typeModel);
    return cached ? DataModel::InitializeDataModel(*cached->data) : DataPartMap{};
}

DataModelRef PopupChooseModelShared::ResetDataModel(TypeModel typeModel) {
    const CachedModelTemplate* cached = CachedTemplate(typeModel);
    DataUser* user = DataUser::I();
    if (!cached || !user) {
        engine::Log::Error("selection screen: cannot reset the record of " + std::string(NameOf(typeModel)));
        return nullptr;
    }
    return user->ResetDataModel(typeModel, *cached->data);
}

void PopupChooseModelShared::AddIdColorMaskFill(TypeModel typeModel, int typePart, int id) {
    if (DataUser* user = DataUser::I()) user->AddIdColorMaskFill(typeModel, typePart, id);
}

void PopupChooseModelShared::ResetUIListModel(TypeModel typeModel) {
    engine::Log::Trace("selection screen: tile of " + std::string(NameOf(typeModel)) +
                       " back to the fresh look (tiles are not built yet)");
}

void PopupChooseModelShared::UpdateUIModel(TypeModel typeModel) {
    engine::Log::Trace("selection screen: tile of " + std::string(NameOf(typeModel)) +
                       " refreshed from the record (tiles are not built yet)");
}

void PopupChooseModelShared::SaveDataUser() {
    if (DataUser* user = DataUser::I()) user->SaveDataAllModel();
}

void PopupChooseModelShared::ShowScreen(const ModelMaterialData& modelMaterialData) {
    self().node()->SetActive(true);
    modelMaterialDataNew = modelMaterialData;
    if (GamePlayController* controller = PopupGamePlay.get() ? PopupGamePlay.get() : GamePlayController::I())
        controller->SetUpGameMode(modelMaterialData.ModelMaterial);
}

}  // namespace game
