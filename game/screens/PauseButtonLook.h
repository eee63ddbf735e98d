// The auto-fill pause button shows whether auto-fill is paused: lit (a filled face, a white pause sign) while it
// is, plain (a white face, a coloured pause sign) while balls are being filled in by themselves. It only draws:
// the controller's flags decide, and the look follows them within the frame.
#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace game {

class GamePlayController;

class PauseButtonLook : public engine::Component {
  public:
    engine::Ref<GamePlayController> controller;
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Label> icon;
    glm::vec4 accent{1.0f};
    glm::vec4 plainFace{1.0f};

    void Update() override;

    // Auto-fill is on and nothing holds it (the off button, a popup, the rating offer).
    static bool AutoFillRunning(const GamePlayController& c);
    bool lit() const { return lit_.value_or(false); }

  private:
    std::optional<bool> lit_;
};

}  // namespace game
