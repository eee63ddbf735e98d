// The colour picker's two pictures: the saturation/value square of one hue, and the rainbow hue bar.
#pragma once
#include "engine/core/Tracked.h"
#include "engine/ui/Graphic.h"

namespace engine {

class HsvGradient : public Graphic {
public:
    enum class Kind { SaturationValue, HueBar };

    Tracked<Kind> kind = Kind::SaturationValue;
    Tracked<float> hue = 0.0f;                // the square's hue
    Tracked<float> cornerRadius = 16.0f;

    void Populate(UiMesh& mesh, const UiDrawContext& context) override;
};

}  // namespace engine
