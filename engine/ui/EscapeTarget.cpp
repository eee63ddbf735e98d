// The control is pressed through the button itself, so its own checks (interactable, groups) hold as for a tap.
#include "engine/ui/EscapeTarget.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace engine {

bool EscapeTarget::Press() {
    if (onEscape) {
        onEscape();
        return true;
    }
    Button* button = control.get();
    if (!button || !button->node()->activeInHierarchy() || !button->isActiveAndEnabled()) return false;
    return button->Press();
}

}  // namespace engine
