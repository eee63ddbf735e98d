// The base of the layouts that place their children (vertical list, grid). Each frame the layout pass asks it
// for its preferred size (for a content-size fitter) and then lets it arrange its active children.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Tracked.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class RectTransform;

struct Padding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    bool operator==(const Padding&) const = default;
};

class LayoutGroup : public Component {
public:
    Tracked<Padding> padding;
    Tracked<TextAlign> childAlignment = TextAlign::UpperLeft;

    virtual glm::vec2 PreferredSize() const = 0;   // what its children need, padding included
    virtual void Arrange() = 0;                     // place (and for some layouts size) the children

protected:
    // The children that take part: active nodes with a rect, in sibling order.
    std::vector<RectTransform*> LaidOutChildren() const;
    RectTransform& OwnRect() const;
    // Where a block of `used` size starts inside the padded area, by the child alignment.
    glm::vec2 AlignedStart(glm::vec2 used) const;
};

// Places a child's top-left corner at `topLeft` in the parent's pivot-relative space with the given size.
void PlaceChildTopLeft(RectTransform& child, glm::vec2 topLeft, glm::vec2 size);

}  // namespace engine
