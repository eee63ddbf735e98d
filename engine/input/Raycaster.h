// What the pointer router asks to know what is under a pointer. The UI answers with the topmost raycast target.
#pragma once
#include <glm/glm.hpp>

namespace engine {

class Node;
class World;

class Raycaster {
public:
    virtual ~Raycaster() = default;
    // The topmost node under the canvas point that takes pointers, or null.
    virtual Node* Raycast(World& world, glm::vec2 canvasPoint) = 0;
};

}  // namespace engine
