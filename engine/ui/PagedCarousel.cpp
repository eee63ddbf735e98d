// The snap eases out over `snapSeconds` of real time; a page change is reported when the snap is decided,
// not when it lands, so the page dots move with the finger's intent.
#include "engine/ui/PagedCarousel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float PagedCarousel::PageWidth() const {
    auto* rt = RectTransform::Of(node());
    return rt ? rt->rect().size.x : 0.0f;
}

int PagedCarousel::pageCount() const {
    if (!content) return 0;
    int n = 0;
    for (std::size_t i = 0; i < content->node()->childCount(); ++i) n += content->node()->child(i)->activeSelf();
    return n;
}

void PagedCarousel::LayoutPages() {
    if (!content) return;
    const float w = PageWidth();
    auto* own = RectTransform::Of(node());
    if (!own) return;
    // The content is one page tall and pageCount pages wide, starting at the view's left edge.
    content->anchorMin = glm::vec2(0.0f, 0.0f);
    content->anchorMax = glm::vec2(0.0f, 1.0f);
    content->pivot = glm::vec2(0.0f, 0.5f);
    content->sizeDelta = glm::vec2(w * float(std::max(1, pageCount())), 0.0f);
    int index = 0;
    for (std::size_t i = 0; i < content->node()->childCount(); ++i) {
        Node* child = content->node()->child(i);
        if (!child->activeSelf()) continue;
        auto* rt = RectTransform::Of(child);
        if (!rt) continue;
        rt->anchorMin = glm::vec2(0.0f, 0.0f);
        rt->anchorMax = glm::vec2(0.0f, 1.0f);
        rt->pivot = glm::vec2(0.5f);
        rt->sizeDelta = glm::vec2(w, 0.0f);
        rt->SetAnchoredPosition({w * (float(index) + 0.5f), 0.0f});
        ++index;
    }
    content->SetAnchoredPosition({offset_, 0.0f});
}

void PagedCarousel::SetOffset(float x) {
    offset_ = x;
    if (content) content->SetAnchoredPosition({offset_, content->anchoredPosition().y});
}

void PagedCarousel::Start() {
    LayoutPages();
    SetOffset(OffsetOf(page_));
}

void PagedCarousel::SetPage(int page, bool animate) {
    const int last = std::max(0, pageCount() - 1);
    page = std::clamp(page, 0, last);
    const bool changed = page != page_;
    page_ = page;
    if (animate) {
        snapping_ = true;
        snapFrom_ = offset_;
        snapTime_ = 0.0f;
    } else {
        snapping_ = false;
        SetOffset(OffsetOf(page_));
    }
    if (changed) onPageChanged.Invoke(page_);
}

void PagedCarousel::OnBeginDrag(PointerEvent& e) {
    dragging_ = true;
    snapping_ = false;
    dragStartOffset_ = offset_;
    dragStartX_ = e.position.x;
    lastX_ = offset_;
    velocity_ = 0.0f;
}

void PagedCarousel::OnDrag(PointerEvent& e) {
    if (!dragging_) return;
    const float scale = std::max(1e-4f, glm::length(glm::vec2(RectTransform::Of(node())->LocalToCanvas()[0])));
    float x = dragStartOffset_ + (e.position.x - dragStartX_) / scale;
    // Past the first or last page the strip follows at a third of the finger's pace.
    const float lo = OffsetOf(std::max(0, pageCount() - 1)), hi = 0.0f;
    if (x > hi) x = hi + (x - hi) / 3.0f;
    if (x < lo) x = lo + (x - lo) / 3.0f;
    SetOffset(x);
}

void PagedCarousel::OnEndDrag(PointerEvent& e) {
    if (!dragging_) return;
    dragging_ = false;
    const float w = std::max(1.0f, PageWidth());
    int target = static_cast<int>(std::lround(-offset_ / w));
    const float moved = e.position.x - dragStartX_;
    if (std::abs(velocity_) > swipeSpeed || std::abs(moved) > w * 0.25f) {
        const int direction = (std::abs(velocity_) > swipeSpeed ? velocity_ : moved) < 0 ? 1 : -1;
        target = page_ + direction;
    }
    SetPage(target, true);
}

void PagedCarousel::Update() {
    const float dt = static_cast<float>(world().time().unscaledDeltaTime());
    LayoutPages();   // follows a resized window and pages shown or hidden since the last frame
    if (dragging_) {
        if (dt > 0.0f) velocity_ = glm::mix(velocity_, (offset_ - lastX_) / dt, 0.5f);
        lastX_ = offset_;
        return;
    }
    if (!snapping_) return;
    snapTime_ += dt;
    const float t = std::clamp(snapTime_ / std::max(snapSeconds, 1e-3f), 0.0f, 1.0f);
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    SetOffset(snapFrom_ + (OffsetOf(page_) - snapFrom_) * eased);
    if (t >= 1.0f) snapping_ = false;
}

}  // namespace engine
