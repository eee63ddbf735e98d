// A switch: a tap flips `isOn`, shows or hides its check graphic and reports the new state.
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/core/Event.h"

namespace engine {

class Node;

class Toggle : public Selectable {
public:
    ValueEvent<bool> onValueChanged;
    Node* checkGraphic = nullptr;                  // shown while on

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);                         // reports a change
    void SetIsOnWithoutNotify(bool on);

    void Start() override;
    void OnPointerClick(PointerEvent& e) override;

private:
    void Show();
    bool isOn_ = false;
};

}  // namespace engine
