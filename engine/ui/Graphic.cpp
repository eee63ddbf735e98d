// A graphic always has a rect to draw in; creating it on first use spares the scene builders a line.
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    if (!node()) return nullptr;
    if (rect_ && !rect_->destroyed()) return rect_;
    rect_ = RectTransform::Of(node());
    if (!rect_) rect_ = node()->AddComponent<RectTransform>();
    return rect_;
}

}  // namespace engine
