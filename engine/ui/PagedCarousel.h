// A horizontal strip of pages, one viewport wide each, that follows a drag and snaps to a page on release:
// a quick swipe turns one page, a slow drag lands on the nearest. Pages are the content's active children.
#pragma once
#include "engine/core/Component.h"
#include "engine/input/PointerHandler.h"
#include "engine/core/Event.h"

namespace engine {

class RectTransform;

class PagedCarousel : public Component, public PointerHandler {
public:
    RectTransform* content = nullptr;              // lays its pages side by side (it is laid out here)
    float snapSeconds = 0.25f;
    float swipeSpeed = 900.0f;                     // canvas units a second that count as a swipe
    ValueEvent<int> onPageChanged;

    int pageCount() const;
    int currentPage() const { return page_; }
    void SetPage(int page, bool animate = true);   // clamped into the pages; reports a change
    void Next() { SetPage(page_ + 1); }
    void Previous() { SetPage(page_ - 1); }
    bool snapping() const { return snapping_; }

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    void Start() override;
    void Update() override;

private:
    float PageWidth() const;
    float OffsetOf(int page) const { return -PageWidth() * static_cast<float>(page); }
    void LayoutPages();
    void SetOffset(float x);

    int page_ = 0;
    bool dragging_ = false;
    bool snapping_ = false;
    float offset_ = 0.0f;
    float dragStartOffset_ = 0.0f;
    float dragStartX_ = 0.0f;
    float snapFrom_ = 0.0f;
    float snapTime_ = 0.0f;
    float lastX_ = 0.0f;
    float velocity_ = 0.0f;
};

}  // namespace engine
