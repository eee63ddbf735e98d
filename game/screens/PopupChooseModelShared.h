// What the two selection screens share: the tiles built from the catalogue and their looks from the saved
// progress, the pick of a model (through the interstitial gate: the template loaded once and cached, the
// record created and saved when missing, then the gameplay controller's SetUpModel), the back button, the
// hand pointer, the tips panel, the scroll-to-top rule and the record operations the gameplay controller calls.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/data/AssetModel.h"
#include "game/data/DataModel.h"
#include "game/data/Model.h"
#include "game/data/ModelMaterialData.h"
#include "game/data/ModelTemplate.h"
#include "game/data/OrderedMap.h"
#include "game/data/Singleton.h"

namespace engine {
class Button;
class Node;
class RectTransform;
class ScrollView;
}  // namespace engine

namespace game {

class DataConfig;
class GamePlayController;
class PopupChooseMateralModel;
class PopupUITuT;
class PrefabItemModel;

// A model's template as the screens cache it: the data and the prefab the object pool spawns.
struct CachedModelTemplate {
    std::shared_ptr<const ModelTemplate> data;
    engine::Prefab prefab;
};

// The part of a selection screen that is the same for balls and bricks.
class PopupChooseModelShared {
  public:
    using TileBuilder = std::function<PrefabItemModel*(engine::Node* parent, TypeModel type)>;

    virtual ~PopupChooseModelShared() = default;

    // --- authored ---
    engine::Ref<engine::RectTransform> transformsConten;
    engine::Ref<engine::ScrollView> myScrollRect;
    engine::Ref<game::PopupChooseMateralModel> PopupChooseMateralModel;
    engine::Ref<GamePlayController> PopupGamePlay;
    engine::Ref<PopupUITuT> popupTuT;
    engine::Ref<engine::Node> TutClick;
    engine::Ref<engine::Button> BtnBack;
    engine::Ref<engine::Button> BtnTip;
    std::vector<engine::Ref<engine::Node>> ListPrefabAdsnative;
    TileBuilder prefabBgIcon;

    // --- state ---
    ModelMaterialData modelMaterialDataNew;
    std::map<TypeModel, CachedModelTemplate> AssetModels;  // filled at the first pick of each model
    // The tiles, one per model, in the order they were made (the catalogue list's order).
    OrderedMap<TypeModel, engine::Ref<PrefabItemModel>> DictPrefabItemModels;
    ModelMaterial _modelMaterialOld = ModelMaterial::None;
    int index = -1;
    int indexPrefabAdsnative = 0;

    // One-time set-up: buttons wired, tiles built, screen hidden.
    void SetUpPanel();
    void InitModel(const std::vector<Model>& listModel);

    // The pick of a model's tile: false (an error logged) when the model has no template to colour.
    bool PickModel(TypeModel type);
    // The template of a model, loaded and cached on first use; null (error logged) when it cannot be.
    const CachedModelTemplate* CachedTemplate(TypeModel type);
    PrefabItemModel* Tile(TypeModel type) const;

    DataPartMap InitializeDataModel(TypeModel typeModel);
    DataModelRef ResetDataModel(TypeModel typeModel);
    void AddIdColorMaskFill(TypeModel typeModel, int typePart, int id);
    void ResetUIListModel(TypeModel typeModel);
    void UpdateUIModel(TypeModel typeModel);
    void SaveDataUser();

    virtual void OnClickButtonBack() = 0;
    void HideTipPanel();
    void ShowTipPanel();

  protected:
    virtual engine::Component& self() = 0;
    virtual const DataConfig* Catalogue() = 0;  // pictures of this screen's models
    virtual void SetUp() = 0;
    void ShowScreen(const ModelMaterialData& modelMaterialData);  // stores the data, tells the controller
    void ScrollRuleOnShow();  // scrolls to the top when the material differs from the last showing
    void ShowHandOn(engine::Node* target);
    void HideHand();
    bool TutorialDone() const;
    void BackToMaterials(bool hideTiles);
    void UnwireAll();

  private:
    void PickFollowUp(TypeModel type);
    std::vector<std::pair<engine::Ref<engine::Button>, engine::Event::Subscription>> wired_;

  protected:
    void Wire(const engine::Ref<engine::Button>& button, std::function<void()> handler);
};

}  // namespace game
