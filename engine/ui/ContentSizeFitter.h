// Sizes its rect to what its content prefers: a layout group's children or a label's text. A scroll view's
// content grows with its list this way.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Tracked.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    Tracked<FitMode> horizontalFit = FitMode::Unconstrained;
    Tracked<FitMode> verticalFit = FitMode::PreferredSize;

    void Fit();   // the layout pass calls it, children first
};

}  // namespace engine
