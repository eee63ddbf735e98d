// Thin on purpose: scenes set anchors and sizes themselves after this.
#include "engine/ui/UiNode.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* CreateUiNode(Node* parent, std::string name, glm::vec2 size) {
    Node* n = parent->CreateChild(std::move(name));
    auto* rt = n->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    return rt;
}

RectTransform* CreateStretchedUiNode(Node* parent, std::string name) {
    RectTransform* rt = CreateUiNode(parent, std::move(name));
    rt->Stretch();
    return rt;
}

}  // namespace engine
