// Building blocks for the game's screens in code, as a scene would author them: boxes, rounded cards with a
// soft shadow, labels and icons, chunky two-tone buttons, round icon buttons, a dimmed popup frame and the
// four-segment progress bar. Each returns the piece the caller wires up.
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
}  // namespace engine

namespace game {

class ProcessController;

namespace kit {

inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};

// A rect anchored at `anchor` of its parent, its pivot there too, offset by `position`.
engine::RectTransform* Box(engine::Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size);
engine::RectTransform* Stretch(engine::Node* parent, const std::string& name);
engine::Image* Fill(engine::Node* node, glm::vec4 color, float radius = 0.0f, bool raycast = false);
// A rounded card with a soft drop shadow under it (the shadow is a sibling named NAME + "Shadow").
engine::Image* Card(engine::Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size, glm::vec4 color, float radius, bool shadow = true);
engine::Label* Text(engine::Node* parent, const std::string& name, const std::string& text, float size,
                    glm::vec4 color, glm::vec2 anchor, glm::vec2 position, glm::vec2 box,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter, bool bold = true);
engine::Label* Icon(engine::Node* parent, const std::string& name, uint32_t icon, float size, glm::vec4 color,
                    glm::vec2 anchor, glm::vec2 position);
// A title in white with a coloured outline and drop shadow.
engine::Label* Title(engine::Node* parent, const std::string& name, const std::string& text, float size,
                     glm::vec4 outline, glm::vec2 anchor, glm::vec2 position, glm::vec2 box);
// A chunky button: a darker base under a raised face with a gloss band, an optional icon before its text.
engine::Button* ChunkyButton(engine::Node* parent, const std::string& name, const std::string& text,
                             uint32_t icon, glm::vec4 face, glm::vec4 base, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size);
// A round white button with a coloured icon, as the top bars use.
engine::Button* RoundButton(engine::Node* parent, const std::string& name, uint32_t icon, glm::vec4 iconColor,
                            glm::vec2 anchor, glm::vec2 position, float size = 132.0f);
// The smallest a finger can hit reliably: 48 dp, in canvas units.
constexpr float kMinTouch = 126.0f;
// Gives `button` an invisible hit area of at least `size` (never under kMinTouch) centred on it, for a control
// drawn smaller than a finger; taps on it reach the button as taps on its face do.
void GrowHitArea(engine::Button* button, glm::vec2 size = glm::vec2(kMinTouch));
// A popup's card scales and fades in each time it is shown (0.2 s); a screen (`scale` false) only fades in.
void PopsIn(engine::Node* card, bool scale = true);
// Keeps a popup's card (and its shadow) whole on any window, clear of a medium rectangle `reserveBottomDp` tall
// at the bottom when the popup shows one there.
void FitsOnScreen(engine::Node* card, float reserveBottomDp = 0.0f);
// The medium rectangle's height: what a popup over a bottom-centred one keeps clear.
inline constexpr float kMrecHeightDp = 250.0f;
// Escape presses `control` while `owner` is the topmost closable thing shown (its close, or a screen's back).
void EscapePresses(engine::Node* owner, engine::Button* control);
// The dimmed full-screen frame of a popup, marked as a screen, inactive; the card goes inside it.
engine::Node* PopupFrame(engine::Node* parent, const std::string& name);
// Four rounded segments and a percentage label, wired into `process`; `width` spans the four segments.
void BuildSegments(ProcessController& process, engine::Node* bar, float width, float height, glm::vec4 fill,
                   float labelSize);
// A hand pointing down at the point it sits on: the tutorial's hand pointer.
engine::Node* HandPointer(engine::Node* parent, const std::string& name);

}  // namespace kit
}  // namespace game
