// The pick follows the selection screen's steps in order: the template, the record (saved at once when it was
// created), the gameplay controller shown and handed the model, this screen hidden, then the events.
#include "game/screens/PopupChooseModelShared.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsBreak.h"
#include "game/ads/AdsManager.h"
#include "game/audio/Feedback.h"
#include "game/data/DataAsset.h"
#include "game/data/DataConfig.h"
#include "game/data/DataUser.h"
#include "game/data/KeyES3Manager.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/ModelPrefab.h"
#include "game/screens/PopupChooseMateralModel.h"
#include "game/screens/PopupUITuT.h"
#include "game/screens/PrefabItemModel.h"
#include "game/services/AnalyticsManager.h"

namespace game {
namespace {

// Holds the work common to both selection screens: building tiles, picking a model, keeping tiles
// in step with the progress record and moving between screens. SetUpPanel wires the common buttons
// and calls the screen's own SetUp, which fills the list through InitModel; a tile's click then
// goes from PickModel through the interstitial gate to PickFollowUp. Tiles are found by type in
// DictPrefabItemModels and loaded templates in AssetModels, so a template is read once and reused.
// Subscriptions made through Wire last until UnwireAll, which the screens call when destroyed.
constexpr const char* kSelectItemFirst = "Select_Item_First";
const glm::vec2 kHandOffset{0.0f, 40.0f};  // over the picture, clear of the name

}  // namespace

void PopupChooseModelShared::Wire(const engine::Ref<engine::Button>& button, std::function<void()> handler) {
    if (engine::Button* b = button.get()) wired_.emplace_back(button, b->onClick.Subscribe(std::move(handler)));
}

void PopupChooseModelShared::UnwireAll() {
    for (auto& [button, id] : wired_)
        if (engine::Button* b = button.get()) b->onClick.Unsubscribe(id);
    wired_.clear();
}

// Must run once: a second call would subscribe the buttons again, and one click would act twice.
// The node is hidden last, when the tiles are built.
void PopupChooseModelShared::SetUpPanel() {
    // The shared asset holder already lives on the scene's data object; a second copy would only remove
    // itself again.
    if (!DataAsset::I()) engine::Log::Error("selection screen: no DataAsset in the scene; tiles get no palette");
    Wire(BtnBack, [this] { OnClickButtonBack(); });
    Wire(BtnTip, [this] {
        Feedback::Click(self().world());
        ShowTipPanel();
    });
    SetUp();
    self().node()->SetActive(false);
}

void PopupChooseModelShared::ShowTipPanel() {
    if (PopupUITuT* tips = popupTuT.get()) tips->Open([this] { HideTipPanel(); });
}

void PopupChooseModelShared::HideTipPanel() {
    if (PopupUITuT* tips = popupTuT.get()) tips->TurnBackToFirstPage();
    Feedback::Click(self().world());
    if (PopupUITuT* tips = popupTuT.get()) tips->node()->SetActive(false);
    if (AdsBreak* ads = AdsBreak::I()) ads->Show({}, "", false);
}

// Without a save store the tutorial counts as done and no hand appears; with a store but no saved
// key it counts as not done. The cast is there only because self() is not const.
bool PopupChooseModelShared::TutorialDone() const {
    const engine::World& world = const_cast<PopupChooseModelShared*>(this)->self().world();
    return !world.hasSaves() || world.saves().Load<bool>(KeyES3Manager::KeyTut, false);
}

void PopupChooseModelShared::ShowHandOn(engine::Node* target) {
    engine::Node* hand = TutClick.get();
    if (!hand || !target) return;
    hand->SetParent(target, false);
    hand->SetAsLastSibling();
    if (auto* rt = hand->GetComponent<engine::RectTransform>()) {
        // Both anchors at the centre make the offset count from there: {0, 40} puts the hand 40
        // units along y from the middle of the target.
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->SetAnchoredPosition(kHandOffset);
    }
    hand->SetActive(true);
}

void PopupChooseModelShared::HideHand() {
    if (engine::Node* hand = TutClick.get()) hand->SetActive(false);
}

void PopupChooseModelShared::InitModel(const std::vector<Model>& listModel) {
    engine::RectTransform* content = transformsConten.get();
    if (!content || !prefabBgIcon) {
        engine::Log::Error("selection screen: no tile container or tile template; the list stays empty");
        return;
    }
    const DataConfig* catalogue = Catalogue();
    DataUser* user = DataUser::I();
    for (const Model& entry : listModel) {
        if (DictPrefabItemModels.Contains(entry.type)) {
            engine::Log::Error("selection screen: " + std::string(NameOf(entry.type)) +
                               " is listed twice; it keeps its first tile");
            continue;
        }
        PrefabItemModel* tile = prefabBgIcon(content->node(), entry.type);
        if (!tile) continue;
        DictPrefabItemModels.Insert(entry.type, engine::Ref<PrefabItemModel>(tile));
        const AssetModel* pictures = catalogue ? catalogue->Find(entry.type) : nullptr;
        if (pictures) {
            tile->SetUp(*pictures);
        } else {
            engine::Log::Error("selection screen: the catalogue has no pictures for " +
                               std::string(NameOf(entry.type)) + "; its tile keeps its swatch");
        }
        // Saved progress is drawn after SetUp has given the tile its pictures; a model with no
        // record skips this step.
        if (user)
            if (DataModelRef saved = user->dataUserAllModel.Find(entry.type)) tile->ShowSaved(*saved, false);
        const TypeModel type = entry.type;
        Wire(tile->Button, [this, type] { PickModel(type); });
    }
}

PrefabItemModel* PopupChooseModelShared::Tile(TypeModel type) const {
    const engine::Ref<PrefabItemModel>* tile = DictPrefabItemModels.Find(type);
    return tile ? tile->get() : nullptr;
}

// A failed load is not stored, so the next call tries again. The cache is keyed by type alone, so
// the path and palette size of the first successful load stay in force even if
// modelMaterialDataNew changes later. Without a DataAsset the palette size passed is 0.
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

// The template is loaded before the gate, so a model that cannot be opened brings up no
// interstitial. True means that the pick was passed to the gate, not that the model is open:
// PickFollowUp can still stop.
bool PopupChooseModelShared::PickModel(TypeModel type) {
    HideHand();
    if (!CachedTemplate(type)) return false;
    Feedback::Click(self().world());
    AdsManager::InterstitialGate([this, type] { PickFollowUp(type); });
    return true;
}

void PopupChooseModelShared::PickFollowUp(TypeModel type) {
    const CachedModelTemplate* cached = CachedTemplate(type);
    DataUser* user = DataUser::I();
    GamePlayController* controller = PopupGamePlay.get() ? PopupGamePlay.get() : GamePlayController::I();
    // All three are checked before the record or the screens are touched, so a pick that stops
    // here leaves this screen showing.
    if (!cached || !user || !controller) {
        engine::Log::Error("selection screen: the pick of " + std::string(NameOf(type)) +
                           " needs a template, the progress record and the gameplay controller");
        return;
    }
    DataModelRef entry = user->OpenModel(type, *cached->data);
    // The share of one part in the whole: a model of 4 parts gives 0.25. The empty test keeps a
    // zero count out of the division.
    if (PrefabItemModel* tile = Tile(type); tile && entry && !entry->DataPartTheModel.empty())
        tile->progressPercentageOfAPart = 1.0f / static_cast<float>(entry->DataPartTheModel.size());
    // Stays default-made when the catalogue has no entry for the model; the controller is set up
    // all the same.
    AssetModel pictures;
    if (const DataConfig* catalogue = Catalogue())
        if (const AssetModel* found = catalogue->Find(type)) pictures = *found;
    controller->node()->SetActive(true);
    controller->SetUpModel(entry, cached->prefab, 0, pictures);
    self().node()->SetActive(false);

    engine::World& world = self().world();
    // The key is saved at the first pick, so the checkpoint is sent once per save store, and not
    // at all without one.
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

// Resets the record only; the tile is reset separately by ResetUIListModel. Returns null if the
// template or the progress record is absent.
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
    if (PrefabItemModel* tile = Tile(typeModel)) tile->ResetUI();
}

void PopupChooseModelShared::UpdateUIModel(TypeModel typeModel) {
    PrefabItemModel* tile = Tile(typeModel);
    DataUser* user = DataUser::I();
    if (!tile || !user) return;
    if (DataModelRef saved = user->dataUserAllModel.Find(typeModel)) tile->ShowSaved(*saved, true);
}

void PopupChooseModelShared::SaveDataUser() {
    if (DataUser* user = DataUser::I()) user->SaveDataAllModel();
}

// The node is activated before the new material is stored, so a scroll rule run from OnEnable at
// that moment still compares with the material of the previous showing.
void PopupChooseModelShared::ShowScreen(const ModelMaterialData& modelMaterialData) {
    self().node()->SetActive(true);
    modelMaterialDataNew = modelMaterialData;
    index = 0;
    indexPrefabAdsnative = 0;
    if (GamePlayController* controller = PopupGamePlay.get() ? PopupGamePlay.get() : GamePlayController::I())
        controller->SetUpGameMode(modelMaterialData.ModelMaterial);
}

// Acts only when the material differs from the one remembered, so showing the screen again without
// Back in between keeps the player's place in the list.
void PopupChooseModelShared::ScrollRuleOnShow() {
    if (_modelMaterialOld == modelMaterialDataNew.ModelMaterial) return;
    _modelMaterialOld = modelMaterialDataNew.ModelMaterial;
    if (engine::ScrollView* scroll = myScrollRect.get()) {
        // Stopping comes first, so that leftover motion does not carry the list away from the
        // position set next; the horizontal position is kept.
        scroll->StopMovement();
        scroll->SetNormalizedPosition({scroll->normalizedPosition().x, 6.0f});
    }
}

// The brick screen passes true for hideTiles, since its ShowListModels activates each tile again.
// Showing the material screen enables it, which starts its gift offer anew.
void PopupChooseModelShared::BackToMaterials(bool hideTiles) {
    if (hideTiles)
        for (auto& [type, tile] : DictPrefabItemModels)
            if (PrefabItemModel* t = tile.get()) t->node()->SetActive(false);
    self().node()->SetActive(false);
    if (game::PopupChooseMateralModel* materials = PopupChooseMateralModel.get())
        materials->node()->SetActive(true);
}

}  // namespace game
