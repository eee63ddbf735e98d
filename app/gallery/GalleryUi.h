// The gallery's building blocks: the game's screen kit (boxes, cards, labels, icons, chunky buttons) and the
// widgets only the gallery shows (a switch, a slider, a progress bar). Each returns the piece the caller wires up.
#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/TextLayout.h"
#include "game/screens/ScreenKit.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
class RectTransform;
class Slider;
class Toggle;
}  // namespace engine

namespace app::gallery {

using game::kit::Box;
using game::kit::Card;
using game::kit::ChunkyButton;
using game::kit::Text;
inline engine::Label* IconText(engine::Node* parent, const std::string& name, uint32_t icon, float size,
                               glm::vec4 color, glm::vec2 anchor, glm::vec2 position) {
    return game::kit::Icon(parent, name, icon, size, color, anchor, position);
}

engine::Toggle* Switch(engine::Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, bool on);
engine::Slider* SliderBar(engine::Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                          float width, glm::vec4 fill);
// A rounded track with a horizontal fill; the returned image is the fill (its fill amount is the progress).
engine::Image* ProgressBar(engine::Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, glm::vec4 fill);

}  // namespace app::gallery
