// Setting the same state again reports nothing, as a switch that did not move has nothing to say.
#include "engine/ui/Toggle.h"

#include "engine/core/Node.h"

namespace engine {

void Toggle::Start() { Show(); }

void Toggle::Show() {
    if (checkGraphic) checkGraphic->SetActive(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    Show();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
