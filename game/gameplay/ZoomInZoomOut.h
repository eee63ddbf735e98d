// Pinch zoom: with exactly two fingers down and play not paused, the camera's field of view follows the
// change in finger distance, kept within [10, 60] degrees.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace game {

class ZoomInZoomOut : public engine::Component {
public:
    static constexpr float kMinFieldOfView = 10.0f;
    static constexpr float kMaxFieldOfView = 60.0f;

    engine::Ref<engine::Camera> mainCamera;
    float touchesPrevPosDifference = 0.0f;
    float touchesCurPosDifference = 0.0f;
    float zoomModifier = 0.0f;
    glm::vec2 firstTouchPrevPos{0.0f};
    glm::vec2 secondTouchPrevPos{0.0f};
    float zoomModifierSpeed = 0.1f;

    void Update() override;
    // One pinch step from two touches (position and movement since the last frame): fingers closer zoom
    // out, apart zoom in, equal distance leaves the view; then the clamp.
    void Pinch(glm::vec2 firstPosition, glm::vec2 firstDelta, glm::vec2 secondPosition, glm::vec2 secondDelta);
};

}  // namespace game
