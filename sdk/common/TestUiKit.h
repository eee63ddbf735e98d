// The few UI pieces the test ads, the consent form and the review sheet are built from, on the engine's widgets.
#pragma once
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Button;
class Image;
class Label;
class Node;
class RectTransform;
}  // namespace engine

namespace sdk::kit {

inline constexpr glm::vec4 kBadge{1.0f, 0.80f, 0.15f, 1.0f};
inline constexpr glm::vec4 kInk{0.13f, 0.13f, 0.16f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f};
inline constexpr glm::vec4 kAction{0.16f, 0.55f, 0.95f, 1.0f};
inline constexpr glm::vec4 kQuiet{0.3f, 0.3f, 0.36f, 1.0f};

// A rect anchored (and pivoted) at `anchor` of its parent, offset by `position`.
engine::RectTransform* At(engine::Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size);
engine::Image* Paint(engine::Node* node, glm::vec4 color, float radius = 0.0f, bool raycast = false);
engine::Label* Write(engine::Node* parent, const std::string& name, const std::string& text, float size,
                     glm::vec4 color, glm::vec2 anchor, glm::vec2 position, glm::vec2 box);
// The yellow "Test ad" tag in the top-left corner of `parent`.
void Badge(engine::Node* parent, float scale, const std::string& text = "Test ad");
// A rounded button with a centred caption (a child label named NAME + "Text").
engine::Button* ActionButton(engine::Node* parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size, glm::vec4 color);

// An on/off switch drawn as a track with a round knob (child "NAME" with "Knob"), anchored right-middle of
// `parent`; it takes no touches itself, the row it sits on does. `SetSwitch` shows a state.
engine::Node* Switch(engine::Node* parent, const std::string& name, glm::vec2 position);
void SetSwitch(engine::Node* switchNode, bool on);

}  // namespace sdk::kit
