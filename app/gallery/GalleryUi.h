// Building blocks for the gallery's screens: cards, labels, icon labels, chunky two-tone buttons, a switch,
// a slider and a progress bar. Each returns the piece the caller wires up.
#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/TextLayout.h"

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

// A rect anchored at `anchor` of its parent (0..1 each way), its pivot there too, offset by `position`.
engine::RectTransform* Box(engine::Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size);
// A rounded card with a soft drop shadow under it.
engine::Image* Card(engine::Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size, glm::vec4 color, float radius, bool shadow = true);
engine::Label* Text(engine::Node* parent, const std::string& name, const std::string& text, float size,
                    glm::vec4 color, glm::vec2 anchor, glm::vec2 position, glm::vec2 box,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter, bool bold = true);
engine::Label* IconText(engine::Node* parent, const std::string& name, uint32_t icon, float size, glm::vec4 color,
                        glm::vec2 anchor, glm::vec2 position);
// A chunky button: a darker base under a raised face, with an optional icon before its text.
engine::Button* ChunkyButton(engine::Node* parent, const std::string& name, const std::string& text, uint32_t icon,
                             glm::vec4 face, glm::vec4 base, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
engine::Toggle* Switch(engine::Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, bool on);
engine::Slider* SliderBar(engine::Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                          float width, glm::vec4 fill);
// A rounded track with a horizontal fill; the returned image is the fill (its fill amount is the progress).
engine::Image* ProgressBar(engine::Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, glm::vec4 fill);

}  // namespace app::gallery
