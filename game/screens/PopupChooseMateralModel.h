// The material screen: balls or bricks. It remembers the material chosen last, which the gameplay controller
// reads to know which selection screen to go back to. Its buttons and tips panel are not built yet.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/ModelMaterial.h"

namespace game {

class PopupChooseModelBall;
class PopupChooseModelBrick;

class PopupChooseMateralModel : public engine::Component {
  public:
    engine::Ref<game::PopupChooseModelBrick> PopupChooseModelBrick;
    engine::Ref<game::PopupChooseModelBall> PopupChooseModelBall;
    ModelMaterial _modelMaterial = ModelMaterial::None;
    bool isCheckClick = false;

    void OnClickBtnMagnetBall() { ChooseMaterial(ModelMaterial::Ball); }
    void OnClickBtnMagnetBrick() { ChooseMaterial(ModelMaterial::Brick); }

  private:
    void ChooseMaterial(
        ModelMaterial material);  // no interstitial: the material buttons change screens at once
};

}  // namespace game
