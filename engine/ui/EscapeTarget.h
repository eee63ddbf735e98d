// Marks what the Escape key closes: put it on the root of a popup, a screen or a full-screen ad, with the
// control Escape presses while that root is the topmost thing shown. Escape then does exactly what a tap on
// the control does, and nothing while the control is hidden or locked (an ad's close before it shows), so a
// press never reaches the screen underneath. `onEscape`, when set, runs instead of pressing a control.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;

class EscapeTarget : public Component {
public:
    Ref<Button> control;
    std::function<void()> onEscape;

    // Presses the control (or runs onEscape); false when the control is missing, hidden or not interactable.
    bool Press();
};

}  // namespace engine
