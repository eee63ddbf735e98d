// The gold popup of a finished model. Its reward flow is not built yet: it keeps the model's picture and is
// shown and hidden.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

class PopupRVGold : public engine::Component {
  public:
    std::string spriteModelFullColor;

    void SetUp(const std::string& sprite) { spriteModelFullColor = sprite; }
};

}  // namespace game
