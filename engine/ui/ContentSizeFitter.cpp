// A fitter with nothing to measure leaves the size alone rather than collapsing it to zero.
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit() {
    auto* rt = RectTransform::Of(node());
    if (!rt) return;
    glm::vec2 preferred;
    if (auto* group = node()->GetComponent<LayoutGroup>(); group && group->enabled()) {
        preferred = group->PreferredSize();
    } else if (auto* label = node()->GetComponent<Label>()) {
        preferred = label->preferredSize();
    } else {
        return;
    }
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeAlong(0, preferred.x);
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeAlong(1, preferred.y);
}

}  // namespace engine
