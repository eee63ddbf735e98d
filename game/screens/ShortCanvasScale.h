// Scales a portrait screen's central column down on a canvas shorter than the reference: the material screen's
// title and two big cards, laid out for 1920 units of height, ran off the bottom of a wide, short window (the
// title hidden behind the first card). Each listed child is anchored at the top or the middle of the screen, so
// scaling its offset and its size by height / 1920 is the whole layout scaled about the top edge.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class ShortCanvasScale : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Node>> column;

    void OnEnable() override;
    void Update() override;

    float scale() const { return scale_; }

  private:
    std::vector<glm::vec2> authored_;
    float fittedFor_ = -1.0f;
    float scale_ = 1.0f;
};

}  // namespace game
