// A tappable widget: `onClick` runs when a press is released over it while it is interactable.
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event onClick;
    int clickCount() const { return clicks_; }     // every click so far (the gallery and tests read it)

    void OnPointerClick(PointerEvent& e) override;
    // A click from outside the pointer (the back key): the same checks and handlers; false when not interactable.
    bool Press();

private:
    int clicks_ = 0;
};

}  // namespace engine
