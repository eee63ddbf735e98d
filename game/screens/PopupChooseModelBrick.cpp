// The slots not yet placed sit in front of the tiles, so a slot that takes a tile's sibling index lands right
// after that tile.
#include "game/screens/PopupChooseModelBrick.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/audio/Feedback.h"
#include "game/screens/PrefabItemModel.h"

namespace game {

// Shows all brick tiles in one list and spreads the native-ad slots among them. SetUp creates the
// tiles once and leaves them hidden; each ShowListModels parks the slots, then activates tile
// after tile and passes it to ShowAdsNative, which counts them and places a slot after every
// third. The counters therefore have to be back at zero and the slots parked before the tiles are
// walked.
const DataConfig* PopupChooseModelBrick::Catalogue() {
    if (!DataAssetBrick && world().hasResources()) DataAssetBrick = DataConfig::Load(world().resources());
    return DataAssetBrick.get();
}

std::vector<Model> PopupChooseModelBrick::CatalogueModels() const {
    std::vector<Model> list;
    if (DataAssetBrick)
        for (const auto& [type, pictures] : DataAssetBrick->AssetModels) list.push_back(Model{type});
    return list;
}

void PopupChooseModelBrick::SetUp() {
    Catalogue();
    if (ListTypeModelsBrick.empty()) {
        engine::Log::Error("PopupChooseModelBrick: no authored model list; the catalogue's models are offered");
        ListTypeModelsBrick = CatalogueModels();
    }
    engine::Log::Trace("PopupChooseModelBrick: " + std::to_string(ListTypeModelsBrick.size()) + " brick models");
    InitModel(ListTypeModelsBrick);
    for (auto& [type, tile] : DictPrefabItemModels)
        if (PrefabItemModel* t = tile.get()) t->node()->SetActive(false);
}

void PopupChooseModelBrick::OnEnable() { ScrollRuleOnShow(); }

void PopupChooseModelBrick::OnDestroy() {
    UnwireAll();
    Singleton<PopupChooseModelBrick>::OnDestroy();
}

void PopupChooseModelBrick::ShowListModels(const ModelMaterialData& modelMaterialData) {
    node()->SetActive(true);
    index = 0;
    indexPrefabAdsnative = 0;
    // A slot still standing behind its target from an earlier showing would land before the tile
    // instead of after it, so the slots return to the front first.
    for (auto& slot : ListPrefabAdsnative)
        if (engine::Node* s = slot.get()) {
            s->SetActive(false);
            s->SetAsFirstSibling();
        }
    ShowScreen(modelMaterialData);
    bool first = true;
    for (auto& [type, tile] : DictPrefabItemModels) {
        PrefabItemModel* t = tile.get();
        if (!t) continue;
        if (first && !TutorialDone()) ShowHandOn(t->node());
        first = false;
        t->node()->SetActive(true);
        ShowAdsNative(t->node());
    }
}

void PopupChooseModelBrick::ShowAdsNative(engine::Node* obj) {
    ++index;
    if (index <= 0 || index % 3 != 0 || !obj) return;
    if (indexPrefabAdsnative >= static_cast<int>(ListPrefabAdsnative.size())) {
        engine::Log::Error("PopupChooseModelBrick: no native-ad slot left after tile " + std::to_string(index));
        return;
    }
    if (engine::Node* slot = ListPrefabAdsnative[static_cast<std::size_t>(indexPrefabAdsnative)].get()) {
        slot->SetActive(true);
        // With two parked slots and nothing else in front, the third tile has index 4; taking the
        // slot out shifts that tile to 3, and the slot goes in at 4, right behind it.
        slot->SetSiblingIndex(obj->siblingIndex());
        engine::Log::Trace("PopupChooseModelBrick: native ad at index " + std::to_string(obj->siblingIndex()));
    }
    // An empty entry is used up too, so its gap stays without an ad.
    ++indexPrefabAdsnative;
}

void PopupChooseModelBrick::OnClickButtonBack() {
    // Cleared at the click, so that a later showing resets the scroll.
    _modelMaterialOld = ModelMaterial::None;
    Feedback::Click(world());
    engine::Ref<PopupChooseModelBrick> self(this);
    AdsManager::InterstitialGate([self] {
        if (PopupChooseModelBrick* screen = self.get()) screen->BackToMaterials(true);
    });
}

}  // namespace game
