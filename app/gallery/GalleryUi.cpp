// Shadows are separate soft images under their card rather than a shader effect, so the same UI batch draws
// them; the buttons' darker base gives the raised, pressable look of casual mobile games.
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

RectTransform* Box(Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Node* n = parent->CreateChild(name);
    auto* rt = n->AddComponent<RectTransform>();
    rt->Place(anchor, position, size, anchor);
    return rt;
}

Image* Card(Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
            glm::vec4 color, float radius, bool shadow) {
    if (shadow) {
        Image* s = Box(parent, name + "Shadow", anchor, position + glm::vec2(0, -10), size + glm::vec2(12, 12))
                       ->node()->AddComponent<Image>();
        s->color = Rgb(170, 90, 110, 0.22f);
        s->cornerRadius = radius + 6;
        s->softness = 26.0f;
        s->raycastTarget = false;
    }
    Image* image = Box(parent, name, anchor, position, size)->node()->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = radius;
    return image;
}

Label* Text(Node* parent, const std::string& name, const std::string& text, float size, glm::vec4 color,
            glm::vec2 anchor, glm::vec2 position, glm::vec2 box, TextAlign align, bool bold) {
    Label* label = Box(parent, name, anchor, position, box)->node()->AddComponent<Label>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = align;
    label->face = bold ? FontFace::Bold : FontFace::Regular;
    return label;
}

Label* IconText(Node* parent, const std::string& name, uint32_t icon, float size, glm::vec4 color, glm::vec2 anchor,
                glm::vec2 position) {
    Label* label = Text(parent, name, icons::Icon(icon), size, color, anchor, position, {size * 1.3f, size * 1.3f});
    label->face = FontFace::Icons;
    label->wrap = false;
    return label;
}

Button* ChunkyButton(Node* parent, const std::string& name, const std::string& text, uint32_t icon, glm::vec4 face,
                     glm::vec4 base, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Image* baseImage = Box(parent, name, anchor, position, size)->node()->AddComponent<Image>();
    baseImage->color = base;
    baseImage->cornerRadius = size.y * 0.5f;
    Node* node = baseImage->node();
    auto* faceRt = node->CreateChild("Face")->AddComponent<RectTransform>();
    faceRt->Stretch({0, 12}, {0, 0});
    Image* faceImage = faceRt->node()->AddComponent<Image>();
    faceImage->color = face;
    faceImage->cornerRadius = (size.y - 12) * 0.5f;
    faceImage->raycastTarget = false;
    // A glossy band across the top half of the face.
    auto* glossRt = faceRt->node()->CreateChild("Gloss")->AddComponent<RectTransform>();
    glossRt->anchorMin = {0, 0.5f};
    glossRt->anchorMax = {1, 1};
    glossRt->sizeDelta = {-size.y * 0.5f, -12};
    glossRt->SetAnchoredPosition({0, -4});
    Image* gloss = glossRt->node()->AddComponent<Image>();
    gloss->color = glm::vec4(1, 1, 1, 0.16f);
    gloss->cornerRadius = size.y * 0.25f;
    gloss->raycastTarget = false;
    const float iconSize = size.y * 0.5f;
    const bool hasText = !text.empty();
    if (icon) {
        Label* i = IconText(faceRt->node(), "Icon", icon, iconSize, glm::vec4(1), {hasText ? 0.0f : 0.5f, 0.5f},
                            {hasText ? size.y * 0.55f : 0.0f, 0});
        i->raycastTarget = false;
    }
    if (hasText) {
        Label* label = Text(faceRt->node(), "Label", text, size.y * 0.36f, glm::vec4(1), {0.5f, 0.5f},
                            {icon ? iconSize * 0.45f : 0.0f, 2}, {size.x - (icon ? iconSize * 1.6f : 20.0f), size.y});
        label->shadowColor = glm::vec4(base.r * 0.7f, base.g * 0.7f, base.b * 0.7f, 0.7f);
        label->shadowOffset = {0, -4};
        label->bestFit = true;
        label->wrap = false;
    }
    auto* button = node->AddComponent<Button>();
    button->targetGraphic = faceImage;
    return button;
}

Toggle* Switch(Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, bool on) {
    const glm::vec2 size(150, 84);
    Image* track = Box(parent, name, anchor, position, size)->node()->AddComponent<Image>();
    track->color = Rgb(225, 205, 214);
    track->cornerRadius = size.y * 0.5f;
    Node* node = track->node();
    Image* knobOff = Box(node, "Knob", {0, 0.5f}, {8, 0}, {68, 68})->node()->AddComponent<Image>();
    knobOff->cornerRadius = 34;
    knobOff->raycastTarget = false;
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
    auto* handleRt = trackRt->node()->CreateChild("Handle")->AddComponent<RectTransform>();
    handleRt->sizeDelta = {74, 74};
    Image* ring = handleRt->node()->AddComponent<Image>();
    ring->color = fill;
    ring->cornerRadius = 37;
    ring->raycastTarget = false;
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
    bar->cornerRadius = size.y * 0.5f - 6;
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->raycastTarget = false;
    return bar;
}

}  // namespace app::gallery
