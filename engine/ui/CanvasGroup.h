// The opacity and interactivity of a whole subtree: a fading popup, a screen that must not take taps while
// it slides away. Nested groups multiply their alpha unless one ignores its parents.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Tracked.h"

namespace engine {

class Node;

class CanvasGroup : public Component {
public:
    Tracked<float> alpha = 1.0f;
    bool interactable = true;                 // pointers only: not part of the picture
    bool blocksRaycasts = true;
    Tracked<bool> ignoreParentGroups = false;

    // The combined state of every group on the node and its parents (enabled groups only).
    static float AlphaOf(const Node* node);
    static bool InteractableAt(const Node* node);
    static bool BlocksRaycastsAt(const Node* node);
};

}  // namespace engine
