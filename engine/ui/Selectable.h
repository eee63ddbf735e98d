// What buttons, toggles and sliders share: the interactable switch (and the canvas groups' say on it), a tint
// of the target graphic by state, and the press feedback: the node shrinks a little while pressed and springs
// back on release, in real time so a paused game still feels its buttons.
#pragma once
#include "engine/core/Event.h"
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandler.h"

namespace engine {

class Graphic;

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    float pressScale = 0.92f;                      // 1: no press feedback
    glm::vec4 pressedTint{0.88f, 0.88f, 0.88f, 1.0f};
    glm::vec4 disabledTint{0.75f, 0.75f, 0.75f, 0.6f};
    Graphic* targetGraphic = nullptr;              // tinted by state; the node's own graphic when null

    // Interactable, enabled, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    bool AcceptsPointer() const override { return IsInteractable(); }
    ValueEvent<PointerEvent&> onDown;   // a press on it begins
    ValueEvent<PointerEvent&> onUp;     // that press ends, wherever the pointer is
    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void OnPointerExit(PointerEvent& e) override;
    void OnPointerEnter(PointerEvent& e) override;
    void Update() override;
    void OnDisable() override;

protected:
    virtual void OnPressed(PointerEvent&) {}

private:
    Graphic* Target() const;
    void ApplyTint();

    bool pressed_ = false;
    bool inside_ = false;
    bool scaleCaptured_ = false;
    glm::vec3 baseScale_{1.0f};
    float pressAmount_ = 0.0f;                     // 0 released .. 1 fully pressed
    glm::vec4 baseColor_{1.0f};
    bool colorCaptured_ = false;
};

}  // namespace engine
