// The pointer events a component can receive. A component that derives from this and from Component gets the
// events of the pointers that hit its node or one of its children, unless a nearer handler takes them first.
#pragma once
#include "engine/input/PointerEvent.h"

namespace engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(PointerEvent&) {}
    virtual void OnPointerUp(PointerEvent&) {}
    virtual void OnPointerClick(PointerEvent&) {}      // released over the handler that took the press
    virtual void OnPointerEnter(PointerEvent&) {}
    virtual void OnPointerExit(PointerEvent&) {}
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent&) {}
    virtual void OnEndDrag(PointerEvent&) {}

    // Only handlers that say so take drags: a button inside a scroll view lets the view scroll, and loses its
    // click when the drag starts.
    virtual bool HandlesDrag() const { return false; }
    // A handler that is switched off (a non-interactable button) lets the events pass on to its parents.
    virtual bool AcceptsPointer() const { return true; }
};

}  // namespace engine
