// The tree is collected afresh for each pointer input: a handler of the previous input may have opened a popup.
#include "engine/ui/UiRaycaster.h"

#include "engine/ui/UiTree.h"

namespace engine {

Node* UiRaycaster::Raycast(World& world, glm::vec2 canvasPoint) {
    UiTree tree;
    tree.Collect(world);
    return tree.RaycastTop(canvasPoint);
}

}  // namespace engine
