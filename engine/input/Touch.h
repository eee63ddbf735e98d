// One finger on the screen as the game reads it: position on the canvas, movement since the last frame, phase.
#pragma once
#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};        // canvas units, bottom-left origin
    glm::vec2 deltaPosition{0.0f};   // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
