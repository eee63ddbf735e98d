// Press feedback that grows a button while a finger is on it: up to the pressed scale on a press, back to the
// rest scale on release or when the finger slides off, and up again if it slides back on. Timed in real time,
// so it works while the game stands still. It takes the pointer's press on its node, so it goes on a node that
// has no other press handler.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/input/PointerHandler.h"

#include <glm/glm.hpp>

namespace engine {
class Node;
}

namespace game {

class ButtonScale : public engine::Component, public engine::PointerHandler {
  public:
    engine::Ref<engine::Node> _tfTarget;   // what grows; its own node when unset
    glm::vec2 _scaleValue{1.0f, 1.1f};     // rest scale, pressed scale
    float _scaleSpeed = 1.0f;              // scale units per second
    bool _playSound = true;                // kept for the layout; nothing reads it

    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEvent&) override;
    void OnPointerUp(engine::PointerEvent&) override;
    void OnPointerEnter(engine::PointerEvent&) override;
    void OnPointerExit(engine::PointerEvent&) override;
    void OnPointerClick(engine::PointerEvent&) override {}

    bool isDown() const { return _isDown; }

  private:
    void ScaleTo(float target);

    bool _isDown = false;
    engine::Tween _tween;
};

}  // namespace game
