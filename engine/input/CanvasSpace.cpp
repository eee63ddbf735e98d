// The log blend keeps the scale symmetric: a window twice as wide and half as tall keeps the same scale.
#include "engine/input/CanvasSpace.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasSpace::scale() const {
    const glm::vec2 safe = glm::max(pixels, glm::vec2(1.0f));
    const float logW = std::log2(safe.x / kReferenceSize.x);
    const float logH = std::log2(safe.y / kReferenceSize.y);
    const float m = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * m);
}

glm::vec2 CanvasSpace::FromWindow(glm::vec2 windowPixel) const {
    const float s = scale();
    return {windowPixel.x / s, (pixels.y - windowPixel.y) / s};
}

glm::vec2 CanvasSpace::ToWindow(glm::vec2 canvasPoint) const {
    const float s = scale();
    return {canvasPoint.x * s, pixels.y - canvasPoint.y * s};
}

}  // namespace engine
