// A UI node that fades out when it is hidden instead of vanishing: it leaves a ghost of its last picture with the
// world's UiGhosts (the renderer keeps one). Screens and popups are ExitGhosts (UiScreen); a backdrop that should
// fade with its screen carries one of its own.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class ExitGhost : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t shownFrame_ = 0;
};

}  // namespace engine
