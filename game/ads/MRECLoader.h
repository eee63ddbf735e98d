// Shows the medium rectangle while its view is visible, at fractions of the free space of the safe area, and
// gives it back as it found it when the view is hidden.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class MRECLoader : public engine::Component {
  public:
    float _percentX = 0.5f;  // 0 = left edge, 1 = right edge
    float _percentY = 0.5f;  // 0 = top edge, 1 = bottom edge
    bool _isForceHideMrecOnDisable = false;

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool _isShowMREC = false;
    glm::vec2 _mrecPosition{0.0f};
};

}  // namespace game
