// The rig's moves are world positions; the way back is a local move so that it ends exactly on its place.
#include "game/gameplay/CameraFollow.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace game {

glm::vec3 CameraFollow::PositionFollowing(float y) const { return {OffSet.x, OffSet.y + y, OffSet.z}; }

engine::Tween CameraFollow::MoveFollowing(float y, double duration) {
    return world().tweens().Move(node(), PositionFollowing(y), duration);
}

void CameraFollow::MoveCameraFollowPart(float y) { MoveFollowing(y, kFollowPartDuration); }

void CameraFollow::ResetDefault() {
    node()->SetPosition(Vec3Reset);
    world().tweens().LocalMove(node(), Vec3Reset, kResetDuration);
}

}  // namespace game
