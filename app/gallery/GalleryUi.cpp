// The gallery's own widgets, built from the game's screen kit so that they share its look.
#include "app/gallery/GalleryUi.h"

#include "app/gallery/GalleryStyle.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace app::gallery {

using namespace engine;

// Builds the gallery's switch, slider and progress bar as node trees. Each builder places an outer
// box, hangs rounded images under it and returns the piece its caller drives: the toggle, the
// slider or the fill image. The inner images turn raycastTarget off so that presses reach the
// outer node, which holds the Toggle or Slider component. Corner radii of half the height give the
// round ends.
Toggle* Switch(Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, bool on) {
    const glm::vec2 size(150, 84);
    Image* track = Box(parent, name, anchor, position, size)->node()->AddComponent<Image>();
    track->color = Rgb(225, 205, 214);
    track->cornerRadius = size.y * 0.5f;
    Node* node = track->node();
    // The knob is 68 high in an 84 high track, which leaves 8 above and below, matching the 8
    // offset from the end.
    Image* knobOff = Box(node, "Knob", {0, 0.5f}, {8, 0}, {68, 68})->node()->AddComponent<Image>();
    knobOff->cornerRadius = 34;
    knobOff->raycastTarget = false;
    // The on look is a complete second layer, track and knob, stretched over the off look, so one
    // node carries the whole state.
    auto* onRt = node->CreateChild("On")->AddComponent<RectTransform>();
    onRt->Stretch();
    Image* onTrack = onRt->node()->AddComponent<Image>();
    onTrack->color = kGo;
    onTrack->cornerRadius = size.y * 0.5f;
    onTrack->raycastTarget = false;
    Image* knobOn = Box(onRt->node(), "Knob", {1, 0.5f}, {-8, 0}, {68, 68})->node()->AddComponent<Image>();
    knobOn->cornerRadius = 34;
    knobOn->raycastTarget = false;
    auto* toggle = node->AddComponent<Toggle>();
    toggle->checkGraphic = onRt->node();
    toggle->pressScale = 0.95f;
    // Set after checkGraphic is assigned and without notifying, so building the switch doesn't
    // count as a change by the player.
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}

Slider* SliderBar(Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, float width,
                  glm::vec4 fill) {
    // The whole row takes the pointer; the track is drawn thinner inside it.
    Image* hit = Box(parent, name, anchor, position, {width, 90})->node()->AddComponent<Image>();
    hit->color = glm::vec4(0);
    Node* node = hit->node();
    auto* trackRt = node->CreateChild("Track")->AddComponent<RectTransform>();
    trackRt->anchorMin = {0, 0.5f};
    trackRt->anchorMax = {1, 0.5f};
    // The anchors already span the row's width, so the delta adds nothing across and 30 is the
    // height.
    trackRt->sizeDelta = {0, 30};
    trackRt->SetAnchoredPosition({0, 0});
    Image* track = trackRt->node()->AddComponent<Image>();
    track->color = kTrack;
    track->cornerRadius = 15;
    track->raycastTarget = false;
    auto* fillRt = trackRt->node()->CreateChild("Fill")->AddComponent<RectTransform>();
    fillRt->anchorMin = {0, 0};
    fillRt->anchorMax = {0.5f, 1};
    fillRt->sizeDelta = {0, 0};
    fillRt->SetAnchoredPosition({0, 0});
    Image* fillImage = fillRt->node()->AddComponent<Image>();
    fillImage->color = fill;
    fillImage->cornerRadius = 15;
    fillImage->raycastTarget = false;
    // A child of the track, not of the fill, so both are placed against the same width.
    auto* handleRt = trackRt->node()->CreateChild("Handle")->AddComponent<RectTransform>();
    handleRt->sizeDelta = {74, 74};
    Image* ring = handleRt->node()->AddComponent<Image>();
    ring->color = fill;
    ring->cornerRadius = 37;
    ring->raycastTarget = false;
    // A 50 dot on the 74 handle leaves a ring 12 wide in the fill colour.
    Image* dot = Box(handleRt->node(), "Dot", {0.5f, 0.5f}, {0, 0}, {50, 50})->node()->AddComponent<Image>();
    dot->cornerRadius = 25;
    dot->raycastTarget = false;
    auto* slider = node->AddComponent<Slider>();
    slider->fillRect = fillRt;
    slider->handleRect = handleRt;
    return slider;
}

Image* ProgressBar(Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                   glm::vec4 fill) {
    Image* track = Box(parent, name, anchor, position, size)->node()->AddComponent<Image>();
    track->color = kTrack;
    track->cornerRadius = size.y * 0.5f;
    track->raycastTarget = false;
    auto* fillRt = track->node()->CreateChild("Fill")->AddComponent<RectTransform>();
    fillRt->Stretch({6, 6}, {6, 6});
    Image* bar = fillRt->node()->AddComponent<Image>();
    bar->color = fill;
    // The bar sits 6 inside the track, so its radius shrinks by 6 to keep the curves parallel: a
    // 40 high track has radius 20, its bar 14. The height must stay above 12.
    bar->cornerRadius = size.y * 0.5f - 6;
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->raycastTarget = false;
    return bar;
}

}  // namespace app::gallery
