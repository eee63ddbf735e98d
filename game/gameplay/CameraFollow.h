// The camera rig: it follows the current part at a fixed offset (moved by the gameplay controller) and
// returns to its default place when the player leaves the game screen.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"

namespace engine {
class Camera;
}

namespace game {

class CameraFollow : public engine::Component {
public:
    static constexpr double kFollowPartDuration = 0.5;
    static constexpr double kResetDuration = 0.5;

    glm::vec3 OffSet{0.0f};                   // offset of the rig from the point it follows
    glm::vec3 Vec3Reset{0.0f};                // the rig's default position
    engine::Ref<engine::Camera> Camera;       // the camera whose field of view the game changes

    // Where the rig stands when it follows height y: (OffSet.x, OffSet.y + y, OffSet.z), world space.
    glm::vec3 PositionFollowing(float y) const;
    // Moves the rig (world position) to PositionFollowing(y) over `duration`: 0.1 s for a new part, 0.5 s at
    // the finish.
    engine::Tween MoveFollowing(float y, double duration);
    void MoveCameraFollowPart(float y);       // MoveFollowing(y, 0.5)
    // At once to Vec3Reset, then a 0.5 s local move to it.
    void ResetDefault();
};

}  // namespace game
