// How a node's world matrix scales and places a collider's local shape. Scales are the lengths of the
// matrix's axes, so a shape keeps its size through any parent chain; a skewed chain is not expected in this
// game.
#pragma once
#include <glm/glm.hpp>

namespace engine {

inline glm::vec3 AxisScales(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

inline glm::vec3 PlacePoint(const glm::mat4& m, const glm::vec3& local) {
    return glm::vec3(m * glm::vec4(local, 1.0f));
}

}  // namespace engine
