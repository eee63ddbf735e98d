// With four categories the grid reads tile 1, tile 2, tile 3, native ad, tile 4: the one grid slot is moved
// behind the tile of every second category and the last move wins.
#include "game/screens/PopupChooseModelBall.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsManager.h"
#include "game/audio/Feedback.h"
#include "game/data/DataUser.h"
#include "game/data/KeyES3Manager.h"
#include "game/screens/ItemCatergory.h"
#include "game/screens/ListModel.h"
#include "game/screens/PrefabItemModel.h"

namespace game {

// Builds the ball screen as a two-level view and moves between its levels. SetUp creates a list
// and a grid tile per category, loads the saved progress, creates the model tiles inside the grid
// container and lastly lets SetParentPrefabModel move them into their lists. OpenCatergory swaps
// the grid for one list, BackToGrid swaps back, and OnClickButtonBack leaves for the material
// screen; all three act inside the interstitial gate. DataAssetBall is loaded on first need,
// shared by these steps, and stays null while the world has no resources.
const DataConfig* PopupChooseModelBall::Catalogue() {
    if (!DataAssetBall && world().hasResources()) DataAssetBall = DataConfigBall::Load(world().resources());
    return DataAssetBall.get();
}

// A model listed under several categories is kept at its first place only, since InitModel logs an
// error for a second entry of the same type. Categories {A, B} and {B, C} give A, B, C.
std::vector<Model> PopupChooseModelBall::CatalogueModels() const {
    std::vector<Model> list;
    if (!DataAssetBall) return list;
    for (const auto& [category, models] : DataAssetBall->Catergorys)
        for (TypeModel type : models)
            if (std::none_of(list.begin(), list.end(), [type](const Model& m) { return m.type == type; }))
                list.push_back(Model{type});
    return list;
}

void PopupChooseModelBall::SetUp() {
    Catalogue();
    Wire(BtnBackUIListModel, [this] { BackToGrid(); });
    engine::RectTransform* grid = transformsConten.get();
    engine::Node* lists = UIShowListModel.get();
    if (DataAssetBall && grid && lists && PrefabListModel && PrefabItemCaterGory) {
        int k = 0;
        for (const auto& [category, models] : DataAssetBall->Catergorys) {
            ListModel* list = PrefabListModel(lists, category);
            // The slot goes to the end before this category's tile is built, so it lands between
            // the previous tile and this one. At k = 1 the grid reads tile 1, slot, tile 2; at k =
            // 3 the same slot moves on to stand before tile 4.
            if (k % 2 == 1 && !ListPrefabAdsnative.empty())
                if (engine::Node* slot = ListPrefabAdsnative[0].get()) {
                    slot->SetActive(true);
                    slot->SetAsLastSibling();
                }
            ItemCatergory* tile = PrefabItemCaterGory(grid->node(), category);
            auto icon = DataAssetBall->IconsCatergory.find(category);
            tile->ShowUI(icon == DataAssetBall->IconsCatergory.end() ? "" : icon->second,
                         std::string(NameOf(category)));
            const TypeCatergory opened = category;
            tile->SetUpActionClick([this, opened] { OpenCatergory(opened); });
            // Lists start hidden, and each goes to the front of the container in turn, so they end
            // up there in reverse catalogue order.
            if (list) {
                list->node()->SetActive(false);
                DictPrefabListModel[category] = engine::Ref<ListModel>(list);
                list->node()->SetAsFirstSibling();
            }
            // ShowHandOn activates the hand, which makes this test fail for later tiles, so the
            // hand stays on the first tile that got it.
            if (!TutorialDone() && TutClick.get() && !TutClick->activeSelf()) ShowHandOn(tile->node());
            ++k;
        }
    } else {
        engine::Log::Error("PopupChooseModelBall: catalogue, grid, list container or templates missing");
    }
    // The progress has to be loaded before InitModel, which reads each model's record to draw it
    // on the new tile.
    if (world().hasSaves() && world().saves().KeyExists(KeyES3Manager::KeyDataAllModel))
        if (DataUser* user = DataUser::I()) user->LoadDataAllModel();
    if (ListTypeModelsBall.empty()) {
        engine::Log::Error("PopupChooseModelBall: no authored model list; the catalogue's models are offered");
        ListTypeModelsBall = CatalogueModels();
    }
    InitModel(ListTypeModelsBall);
    SetParentPrefabModel();
}

void PopupChooseModelBall::SetParentPrefabModel() {
    if (!DataAssetBall) return;
    for (const auto& [category, models] : DataAssetBall->Catergorys) {
        auto list = DictPrefabListModel.find(category);
        if (list == DictPrefabListModel.end() || !list->second.get()) continue;
        ListModel* target = list->second.get();
        // Appending in catalogue order gives the list its order, whatever order the tiles were
        // created in. A model in two categories has one tile, which ends up in the later list.
        for (TypeModel type : models) {
            PrefabItemModel* tile = Tile(type);
            if (!tile || !target->Content.get()) continue;
            tile->node()->SetParent(target->Content->node(), false);
            tile->node()->SetAsLastSibling();
            target->CheckAddAdsNative();
        }
    }
}

void PopupChooseModelBall::ShowListModels(const ModelMaterialData& modelMaterialData) {
    ShowScreen(modelMaterialData);
}

void PopupChooseModelBall::OnEnable() { ScrollRuleOnShow(); }

void PopupChooseModelBall::OnDestroy() {
    UnwireAll();
    Singleton<PopupChooseModelBall>::OnDestroy();
}

void PopupChooseModelBall::OpenCatergory(TypeCatergory category) {
    Feedback::Click(world());
    engine::Ref<PopupChooseModelBall> self(this);
    AdsManager::InterstitialGate([self, category] {
        PopupChooseModelBall* screen = self.get();
        if (!screen) return;
        auto it = screen->DictPrefabListModel.find(category);
        ListModel* list = it == screen->DictPrefabListModel.end() ? nullptr : it->second.get();
        if (!list) return;
        if (engine::Node* theme = screen->UITheme.get()) theme->SetActive(false);
        if (engine::Node* lists = screen->UIShowListModel.get()) lists->SetActive(true);
        list->RessetPosttionScrollView();
        list->node()->SetActive(true);
        if (!screen->TutorialDone() && list->Content.get()) {
            engine::Node* content = list->Content->node();
            // Inactive children are passed over, so the hand is not put on a hidden one.
            for (std::size_t i = 0; i < content->childCount(); ++i)
                if (content->child(i)->activeSelf()) {
                    screen->ShowHandOn(content->child(i));
                    break;
                }
        }
        if (AdmobManager* admob = AdmobManager::Instance()) admob->ReloadBanner();
    });
}

void PopupChooseModelBall::BackToGrid() {
    Feedback::Click(world());
    engine::Ref<PopupChooseModelBall> self(this);
    AdsManager::InterstitialGate([self] {
        PopupChooseModelBall* screen = self.get();
        if (!screen) return;
        if (engine::Node* lists = screen->UIShowListModel.get()) lists->SetActive(false);
        if (engine::Node* theme = screen->UITheme.get()) theme->SetActive(true);
        for (auto& [category, list] : screen->DictPrefabListModel)
            if (ListModel* l = list.get()) l->node()->SetActive(false);
    });
}

void PopupChooseModelBall::OnClickButtonBack() {
    Feedback::Click(world());
    engine::Ref<PopupChooseModelBall> self(this);
    AdsManager::InterstitialGate([self] {
        if (PopupChooseModelBall* screen = self.get()) {
            // Clearing the remembered material lets ScrollRuleOnShow see a change at a later
            // showing and reset the scroll.
            screen->_modelMaterialOld = ModelMaterial::None;
            // The tiles stay active, as this screen's ShowListModels does not switch them on
            // again.
            screen->BackToMaterials(false);
        }
    });
}

}  // namespace game
