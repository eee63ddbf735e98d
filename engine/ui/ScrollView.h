// A viewport that scrolls its content by drag, with inertia after the finger lifts and an elastic pull back
// when dragged past an edge, and optional scrollbars that follow it. Children in the viewport are clipped to it (the viewport carries a RectMask).
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/input/PointerHandler.h"
#include "engine/core/Event.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollView : public Component, public PointerHandler {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;             // its own rect when null
    bool horizontal = false;                       // scrolling switched on along x
    bool vertical = true;                          // and along y
    Scrollbar* horizontalScrollbar = nullptr;      // optional; kept showing the visible share and place
    Scrollbar* verticalScrollbar = nullptr;
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f;                       // seconds to spring back, about
    bool inertia = true;
    float decelerationRate = 0.135f;               // velocity kept after one second
    ValueEvent<glm::vec2> onValueChanged;          // the normalized position, on every move

    glm::vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    // 0..1 along each axis: 0 is the left / bottom end of the content, 1 the right / top end.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    void StopMovement() { velocity_ = glm::vec2(0.0f); }

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(PointerEvent& e) override;
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    void Update() override;

private:
    RectTransform& View() const;
    glm::vec2 Overshoot(glm::vec2 contentPosition) const;   // how far past the edges, per axis
    void MoveContent(glm::vec2 position);
    void UpdateScrollbars();

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 velocity_{0.0f};
    glm::vec2 lastPosition_{0.0f};
};

}  // namespace engine
