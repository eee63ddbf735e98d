// The brick selection screen: one scrolling list of every brick model's tile, rebuilt at each showing with a
// native-ad slot after every third tile.
#pragma once
#include <memory>

#include "game/data/DataConfig.h"
#include "game/data/Singleton.h"
#include "game/screens/PopupChooseModelShared.h"

namespace game {

class PopupChooseModelBrick : public Singleton<PopupChooseModelBrick>, public PopupChooseModelShared {
  public:
    std::shared_ptr<const DataConfig> DataAssetBrick;
    // The screen's catalogue list as authored ("Data/ListTypeModels"); its order is the order of the tiles.
    std::vector<Model> ListTypeModelsBrick;

    void OnEnable() override;
    void OnDestroy() override;

    // Shows the screen and every tile, the slots placed after every third tile.
    void ShowListModels(const ModelMaterialData& modelMaterialData);
    void ShowAdsNative(engine::Node* obj);
    void OnClickButtonBack() override;
    void UpdateCoinUI() {}  // no gold balance is shown on the selection screens

    // Every brick model of the catalogue, in the enumeration's order: what the screen offers when its
    // authored list is missing.
    std::vector<Model> CatalogueModels() const;

  protected:
    engine::Component& self() override { return *this; }
    const DataConfig* Catalogue() override;
    void SetUp() override;
};

}  // namespace game
