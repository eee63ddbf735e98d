// The material screen: balls or bricks, and its tips button. It builds both selection screens at scene start
// and remembers the material chosen last, which the gameplay controller reads to know which selection screen
// to go back to.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/ModelMaterial.h"

namespace engine {
class Button;
}

namespace game {

class PopupChooseModelBall;
class PopupChooseModelBrick;
class PopupDaily;
class PopupUITuT;

class PopupChooseMateralModel : public engine::Component {
  public:
    // The daily gift comes a moment after the screen shows, so that a player passing straight on to a list
    // is not stopped by it.
    static constexpr double kDailyGiftDelay = 1.0;

    engine::Ref<engine::Button> BtnMagnetBall;
    engine::Ref<engine::Button> BtnMagnetBrick;
    engine::Ref<engine::Button> BtnTutorial;
    engine::Ref<game::PopupChooseModelBrick> PopupChooseModelBrick;
    engine::Ref<game::PopupChooseModelBall> PopupChooseModelBall;
    engine::Ref<PopupUITuT> popupTuT;
    engine::Ref<PopupUITuT> PopupUITuTInGamePlay;
    engine::Ref<PopupDaily> popupDaily;  // offered at this screen on every day it was not yet dismissed
    ModelMaterial _modelMaterial = ModelMaterial::None;
    bool isCheckClick = false;

    void Start() override;  // wires the buttons, builds both selection screens, asks for the banner
    void OnDestroy() override;
    void OnEnable() override;  // offers the daily gift
    engine::Routine OfferDailyGift();

    void OnClickBtnMagnetBall() { ChooseMaterial(ModelMaterial::Ball); }
    void OnClickBtnMagnetBrick() { ChooseMaterial(ModelMaterial::Brick); }

  private:
    void ChooseMaterial(ModelMaterial material);  // no interstitial: the material buttons change screens at once
    bool setUp_ = false;
    std::vector<std::pair<engine::Ref<engine::Button>, engine::Event::Subscription>> wired_;
};

}  // namespace game
