// What a pointer handler is told: which pointer, where it is, where it was pressed and how far it moved.
#pragma once
#include <glm/glm.hpp>

namespace engine {

class Node;

struct PointerEvent {
    int pointerId = 0;               // 0: the mouse or the first finger
    int button = 0;                  // 0 left (or a finger), 1 right, 2 middle
    glm::vec2 position{0.0f};        // canvas units, bottom-left origin
    glm::vec2 delta{0.0f};           // movement since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};
    Node* hit = nullptr;             // the topmost raycast target under the pointer, if any
    bool dragging = false;
};

}  // namespace engine
