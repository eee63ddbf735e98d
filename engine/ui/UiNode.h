// Small helpers for building UI in code, as the scene builders do.
#pragma once
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Node;
class RectTransform;

// A child node with a RectTransform, centred in its parent at the given size.
RectTransform* CreateUiNode(Node* parent, std::string name, glm::vec2 size = glm::vec2(100.0f));
// The same, stretched over the whole parent.
RectTransform* CreateStretchedUiNode(Node* parent, std::string name);

}  // namespace engine
