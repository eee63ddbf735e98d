// A click is counted before the handlers run, so a handler that destroys the button is safe.
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEvent&) {
    if (!IsInteractable()) return;
    ++clicks_;
    onClick.Invoke();
}

}  // namespace engine
