// The background-colour popup's node as the gameplay controller knows it: it hands the model's picture on to
// the popup's ColorController.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

class PopupChageColorBg : public engine::Component {
  public:
    std::string spriteModelFullColor;

    void SetUp(const std::string& sprite);
};

}  // namespace game
