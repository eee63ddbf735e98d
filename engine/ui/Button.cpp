// A click is counted before the handlers run, so a handler that destroys the button is safe.
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEvent&) { Press(); }

bool Button::Press() {
    if (!IsInteractable()) return false;
    ++clicks_;
    onClick.Invoke();
    return true;
}

}  // namespace engine
