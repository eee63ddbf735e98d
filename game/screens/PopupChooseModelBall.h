// The ball selection screen: a grid of category tiles (UITheme) and, behind each, a scrolling list of that
// category's model tiles (UIShowListModel), with native-ad slots in the grid and after every third tile.
#pragma once
#include <functional>
#include <map>
#include <memory>

#include "game/data/DataConfigBall.h"
#include "game/data/Singleton.h"
#include "game/data/TypeCatergory.h"
#include "game/screens/PopupChooseModelShared.h"

namespace game {

class ItemCatergory;
class ListModel;

class PopupChooseModelBall : public Singleton<PopupChooseModelBall>, public PopupChooseModelShared {
  public:
    using ListBuilder = std::function<ListModel*(engine::Node* parent, TypeCatergory category)>;
    using CategoryBuilder = std::function<ItemCatergory*(engine::Node* parent, TypeCatergory category)>;

    engine::Ref<engine::Node> UIShowListModel;  // holds the category lists
    engine::Ref<engine::Node> UITheme;          // holds the category grid
    engine::Ref<engine::Button> BtnBackUIListModel;
    ListBuilder PrefabListModel;
    CategoryBuilder PrefabItemCaterGory;
    std::map<TypeCatergory, engine::Ref<ListModel>> DictPrefabListModel;
    std::shared_ptr<const DataConfigBall> DataAssetBall;
    // The screen's catalogue list as authored ("Data/ListTypeModels"); its order is the order of tile creation.
    std::vector<Model> ListTypeModelsBall;

    void OnEnable() override;
    void OnDestroy() override;

    // Shows the screen for the chosen material and tells the gameplay controller the material.
    void ShowListModels(const ModelMaterialData& modelMaterialData);
    void ShowAdsNative(engine::Node*) {}  // the ball lists place their slots at set-up
    void SetParentPrefabModel();
    void OpenCatergory(TypeCatergory category);
    void BackToGrid();
    void OnClickButtonBack() override;

    // The models of every category in display order: what the screen offers when its authored list is missing.
    std::vector<Model> CatalogueModels() const;

  protected:
    engine::Component& self() override { return *this; }
    const DataConfig* Catalogue() override;
    void SetUp() override;
};

}  // namespace game
