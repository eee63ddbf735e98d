// Keeps its rect inside the screen's safe area (away from notches and rounded corners): its anchors follow the
// platform's safe area as fractions of the screen, so everything laid out inside it stays visible.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class SafeArea : public Component {
public:
    void Apply();                      // the layout pass calls it every drawn frame
};

}  // namespace engine
