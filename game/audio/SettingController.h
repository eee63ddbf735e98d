// The settings panel of the in-game screen. Its buttons and animation are not built yet; the gameplay
// controller clears `isClick` when the player starts a fill.
#pragma once
#include "engine/core/Component.h"

namespace game {

class SettingController : public engine::Component {
  public:
    bool isClick = true;
};

}  // namespace game
