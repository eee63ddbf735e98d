// The in-game tray and the shadows under the round buttons take their tint from the background colour the
// player chose, so that a blue room has blue shadows: the tray a darker shade of it, the shadows a softer one.
// Colours change only when the background does.
#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Image;
}  // namespace engine

namespace game {

class ShadowTint : public engine::Component {
  public:
    engine::Ref<engine::Camera> camera;  // whose background colour leads
    engine::Ref<engine::Image> tray;
    std::vector<engine::Ref<engine::Image>> shadows;

    void Update() override;

    static glm::vec4 TrayFor(glm::vec4 background);
    static glm::vec4 ShadowFor(glm::vec4 background);

  private:
    std::optional<glm::vec4> applied_;
};

}  // namespace game
