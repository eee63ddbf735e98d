// What the two selection screens share: the pick of a model (through the interstitial gate: the template
// loaded once and cached, the record created and saved when missing, then the gameplay controller's
// SetUpModel), and the record operations the gameplay controller calls on them. Their tiles, lists, native ad
// slots and tips panel are not built yet; refreshing a tile is traced.
#pragma once
#include <map>
#include <memory>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/data/AssetModel.h"
#include "game/data/DataModel.h"
#include "game/data/ModelMaterialData.h"
#include "game/data/ModelTemplate.h"
#include "game/data/Singleton.h"

namespace game {

class DataConfig;
class GamePlayController;

// A model's template as the screens cache it: the data and the prefab the object pool spawns.
struct CachedModelTemplate {
    std::shared_ptr<const ModelTemplate> data;
    engine::Prefab prefab;
};

// The part of a selection screen that is the same for balls and bricks.
class PopupChooseModelShared {
  public:
    virtual ~PopupChooseModelShared() = default;

    ModelMaterialData modelMaterialDataNew;
    std::map<TypeModel, CachedModelTemplate> AssetModels;  // filled at the first pick of each model
    engine::Ref<GamePlayController> PopupGamePlay;

    // The pick of a model's tile: false (an error logged) when the model has no template to colour.
    bool PickModel(TypeModel type);
    // The template of a model, loaded and cached on first use; null (error logged) when it cannot be.
    const CachedModelTemplate* CachedTemplate(TypeModel type);

    DataPartMap InitializeDataModel(TypeModel typeModel);
    DataModelRef ResetDataModel(TypeModel typeModel);
    void AddIdColorMaskFill(TypeModel typeModel, int typePart, int id);
    void ResetUIListModel(TypeModel typeModel);
    void UpdateUIModel(TypeModel typeModel);
    void SaveDataUser();

  protected:
    virtual engine::Component& self() = 0;
    virtual const DataConfig* Catalogue() = 0;  // pictures of this screen's models
    void ShowScreen(const ModelMaterialData& modelMaterialData);

  private:
    void PickFollowUp(TypeModel type);
};

}  // namespace game
