// Captions shrink to fit their buttons, so a longer text never spills over an ad's edge.
#include "sdk/common/TestUiKit.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace sdk::kit {

using engine::Button;
using engine::Image;
using engine::Label;
using engine::Node;
using engine::RectTransform;

// The anchor doubles as the pivot, so the position runs from a point of the parent to the same
// point of the child: {1, 1} with {-30, -40} puts the top right corner 30 left of and 40 below the
// parent's.
RectTransform* At(Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* rt = parent->CreateChild(name)->AddComponent<RectTransform>();
    rt->Place(anchor, position, size, anchor);
    return rt;
}

Image* Paint(Node* node, glm::vec4 color, float radius, bool raycast) {
    auto* image = node->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = radius;
    image->raycastTarget = raycast;
    return image;
}

// The label gets a child node of its own, apart from the parent's Image. The size is the largest
// wanted; best fit may shrink it down to 12.
Label* Write(Node* parent, const std::string& name, const std::string& text, float size, glm::vec4 color,
             glm::vec2 anchor, glm::vec2 position, glm::vec2 box) {
    auto* label = At(parent, name, anchor, position, box)->node()->AddComponent<Label>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->bestFit = true;
    label->minFontSize = 12.0f;
    return label;
}

void Badge(Node* parent, float scale, const std::string& text) {
    Node* badge = At(parent, "TestAdBadge", {0, 1}, {8 * scale, -8 * scale}, {150 * scale, 44 * scale})->node();
    Paint(badge, kBadge, 10 * scale);
    Write(badge, "TestAdBadgeText", text, 28 * scale, kInk, {0.5f, 0.5f}, {0, 0}, {150 * scale, 44 * scale});
}

// The caption's node is the name plus "Text"; TestAdViews finds captions by that name to change or
// resize them. A 640 x 140 button gets a corner radius of 42, a 63 unit caption and a 576 x 126
// text box.
Button* ActionButton(Node* parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    Node* node = At(parent, name, anchor, position, size)->node();
    Paint(node, color, size.y * 0.3f, true);
    Write(node, name + "Text", text, size.y * 0.45f, kWhite, {0.5f, 0.5f}, {0, 0}, size * 0.9f);
    auto* button = node->AddComponent<Button>();
    button->pressScale = 0.95f;
    return button;
}

namespace {
constexpr glm::vec2 kTrack{140.0f, 76.0f};
constexpr float kKnob = 60.0f;
constexpr glm::vec4 kTrackOff{0.74f, 0.75f, 0.8f, 1.0f};
}  // namespace

// Built in the off state and returned as the track, the node SetSwitch expects. Radii of half the
// height give the track round ends and make the knob a circle. The knob's offset of 8 must match
// the inset SetSwitch derives from the sizes.
Node* Switch(Node* parent, const std::string& name, glm::vec2 position) {
    Node* track = At(parent, name, {1, 0.5f}, position, kTrack)->node();
    Paint(track, kTrackOff, kTrack.y * 0.5f);
    Paint(At(track, "Knob", {0, 0.5f}, {8, 0}, {kKnob, kKnob})->node(), kWhite, kKnob * 0.5f);
    return track;
}

void SetSwitch(Node* switchNode, bool on) {
    if (!switchNode) return;
    if (auto* track = switchNode->GetComponent<Image>()) track->color = on ? kAction : kTrackOff;
    if (Node* knob = switchNode->Find("Knob")) {
        const float inset = (kTrack.y - kKnob) * 0.5f;
        // Anchor and pivot change sides together, so both states keep the same gap: (76 - 60) / 2
        // = 8. The knob's left edge is at 8 when off and at 140 - 8 - 60 = 72 when on.
        RectTransform::Of(knob)->Place({on ? 1.0f : 0.0f, 0.5f}, {on ? -inset : inset, 0}, {kKnob, kKnob},
                                       {on ? 1.0f : 0.0f, 0.5f});
    }
}

}  // namespace sdk::kit
