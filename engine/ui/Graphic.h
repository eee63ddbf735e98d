// The base of everything the UI draws: a colour, whether it takes pointers (a raycast target), and how it
// turns itself into geometry. Drawn in hierarchy order: later siblings and children are on top.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Tracked.h"

namespace engine {

class RectTransform;
class UiMesh;

struct UiDrawContext {
    glm::mat4 toCanvas{1.0f};    // the graphic's local (pivot-relative) space to canvas units
    float alpha = 1.0f;          // canvas groups above it
};

class Graphic : public Component {
public:
    Tracked<glm::vec4> color{glm::vec4(1.0f)};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;      // its node's, added on first use
    virtual void Populate(UiMesh& mesh, const UiDrawContext& context) = 0;
    // Whether a canvas point hits it, given that it is inside its rect (round shapes may say no).
    virtual bool HitsPoint(glm::vec2 /*localPoint*/) const { return true; }

private:
    mutable RectTransform* rect_ = nullptr;   // on the same node, so it lives as long as this graphic's node
};

}  // namespace engine
