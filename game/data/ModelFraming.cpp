// The scale rule is mirrored by tools/modelgen/voxels.py; a test holds every shipped template to this one.
#include "game/data/ModelFraming.h"

#include <algorithm>
#include <cmath>

namespace game {

float ModelFraming::ViewWidth() {
    return 2.0f * kDistance * std::tan(glm::radians(kFieldOfView) * 0.5f) * kAspect;
}

glm::vec2 ModelFraming::Projected(glm::vec3 size) {
    const float yaw = glm::radians(std::abs(kYaw)), pitch = glm::radians(kPitch);
    const float width = size.x * std::cos(yaw) + size.z * std::sin(yaw);
    const float depth = size.x * std::sin(yaw) + size.z * std::cos(yaw);
    return {width, size.y * std::cos(pitch) + depth * std::sin(pitch)};
}

float ModelFraming::DisplayScale(glm::vec3 size) {
    const glm::vec2 seen = glm::max(Projected(size), glm::vec2(1e-3f));
    const float fit = std::min(kWidthShare * ViewWidth() / seen.x, kViewHeight / seen.y);
    // A hair of slack so that a fit of exactly 1.05 is not floored to 1.00 by rounding.
    const float stepped = std::floor(fit / kScaleStep + 1e-4f) * kScaleStep;
    return std::clamp(stepped, kMinScale, kMaxScale);
}

glm::vec3 ModelFraming::RigOffset(float heightAbove) {
    const float pitch = glm::radians(kPitch);
    return {0.0f, heightAbove + kDistance * std::sin(pitch), -kDistance * std::cos(pitch)};
}

}  // namespace game
