// Part centres are the mean of their marbles' world positions.
#include "game/gameplay/FindCenteroidPoint.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace game {

glm::vec3 FindCenteroidPoint::GetCenterPart(engine::Node* pointParent) {
    _pointParent = pointParent;
    if (!pointParent) {
        engine::Log::Error("FindCenteroidPoint: no part to measure; the marker keeps its place");
        return node()->position();
    }
    const std::size_t count = pointParent->childCount();
    // An empty part has no centre; its own position keeps the marker from going to NaN.
    if (count == 0) {
        engine::Log::Error("FindCenteroidPoint: part '" + pointParent->name() + "' has no marbles; using its position");
        return pointParent->position();
    }
    glm::vec3 sum(0.0f);
    for (std::size_t i = 0; i < count; ++i) sum += pointParent->child(i)->position();
    return sum / static_cast<float>(count);
}

void FindCenteroidPoint::SetPostionPart0(engine::Node* pointParent) {
    if (!pointParent) {
        engine::Log::Error("FindCenteroidPoint: no first part given; the marker keeps its place");
        return;
    }
    vecBelow = GetCenterPart(pointParent);
    node()->SetPosition(vecBelow);
}

void FindCenteroidPoint::SetPostionPartN(engine::Node* pointParent) {
    if (!pointParent) {
        engine::Log::Error("FindCenteroidPoint: no part given; the marker keeps its place");
        return;
    }
    vecTop = GetCenterPart(pointParent);
    node()->SetPosition((vecTop + vecBelow) * 0.5f);
}

}  // namespace game
