// The background colour screen. Its colour picker is not built yet: it keeps the model's picture.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

class PopupChageColorBg : public engine::Component {
  public:
    std::string spriteModelFullColor;

    void SetUp(const std::string& sprite) { spriteModelFullColor = sprite; }
};

}  // namespace game
