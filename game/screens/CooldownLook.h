// The auto-fill button while its cooldown blocks taps: a greyed face with a ring that fills as the wait passes,
// and, when a tap is refused, a little shake and a caption saying when it will work. It only draws: the
// button's cooldown alone decides what a tap does and when the wait ends.
#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

namespace game {

class ButtonCooldown;

class CooldownLook : public engine::Component {
  public:
    engine::Ref<ButtonCooldown> cooldown;
    engine::Ref<engine::Image> face;   // the button's own face
    engine::Ref<engine::Image> ring;   // a radial fill around the seconds
    engine::Ref<engine::Node> caption;
    engine::Ref<engine::Label> captionText;
    glm::vec4 plainFace{1.0f};
    glm::vec4 waitingFace{0.85f, 0.85f, 0.88f, 1.0f};

    static constexpr double kCaptionSeconds = 1.6;
    static constexpr double kShakeSeconds = 0.35;

    void Start() override;  // wires the refused-tap beat
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool waiting() const { return waiting_.value_or(false); }
    bool captionShown() const;
    // Seconds until the button works, as the caption says them: the label's count, never 0 while it waits.
    static int SecondsLeft(float cooldownTimer);

  private:
    void Refused();
    void PlaceShake(float offset);

    std::optional<bool> waiting_;
    double refusedAt_ = -1.0;
    glm::vec2 home_{0.0f};
    bool hasHome_ = false;
    engine::Event::Subscription click_ = 0;
};

}  // namespace game
