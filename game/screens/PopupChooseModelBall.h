// The ball selection screen. Its tiles and lists are not built yet: it is shown and hidden, hands a picked
// model to the gameplay controller and keeps the record operations (PopupChooseModelShared).
#pragma once
#include <memory>

#include "game/data/Singleton.h"
#include "game/screens/PopupChooseModelShared.h"

namespace game {

class PopupChooseModelBall : public Singleton<PopupChooseModelBall>, public PopupChooseModelShared {
  public:
    // Shows the screen for the chosen material and tells the gameplay controller the material.
    void ShowListModels(const ModelMaterialData& modelMaterialData) { ShowScreen(modelMaterialData); }

  protected:
    engine::Component& self() override { return *this; }
    const DataConfig* Catalogue() override;

  private:
    std::shared_ptr<const DataConfig> catalogue_;
};

}  // namespace game
