// Shadows are separate soft images under their card rather than a shader effect, so the same UI batch draws
// them; the buttons' darker base gives the raised, pressable look of casual mobile games.
#include "game/screens/ScreenKit.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EscapeTarget.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/gameplay/ProcessController.h"
#include "game/screens/PopupFit.h"
#include "game/screens/UiMotion.h"
#include "game/screens/ScreenStyle.h"

namespace game {

// Builds the pieces that screens are put together from. Box and Stretch create a child node with a
// RectTransform, Fill and Text put an image or a label on a node, and the cards, buttons, popup
// frames and progress segments are composed of these. Some helpers find what others made by child
// name or by component, so those names and the order of calls matter. SwatchFor stands apart and
// gives a name its fixed colour.
glm::vec4 style::SwatchFor(std::string_view name) {
    static constexpr glm::vec4 kSwatches[] = {kAccent, kSky, kGo, kSun, kPlum, Rgb(255, 150, 90),
                                              Rgb(80, 200, 210), Rgb(250, 130, 190)};
    // An FNV-1a hash, written out here because std::hash may give other values on another standard
    // library; this way a name keeps its colour on every platform.
    uint32_t hash = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the hash.
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // The divisor follows the length of the list, so adding a swatch needs no change here but
    // gives many names a different colour.
    return kSwatches[hash % (sizeof(kSwatches) / sizeof(kSwatches[0]))];
}

namespace kit {

using namespace engine;

RectTransform* Box(Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* rt = parent->CreateChild(name)->AddComponent<RectTransform>();
    rt->Place(anchor, position, size, anchor);
    return rt;
}

RectTransform* Stretch(Node* parent, const std::string& name) {
    auto* rt = parent->CreateChild(name)->AddComponent<RectTransform>();
    rt->Stretch();
    return rt;
}

Image* Fill(Node* node, glm::vec4 color, float radius, bool raycast) {
    Image* image = node->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = radius;
    image->raycastTarget = raycast;
    return image;
}

Image* Card(Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
            glm::vec4 color, float radius, bool shadow) {
    // Created before the card so that it comes earlier among the siblings and is drawn under it.
    // It is 12 larger in each direction, which is 6 a side, hence the radius + 6: a card radius of
    // 40 gives 46. FitsOnScreen looks for the "Shadow" suffix.
    if (shadow) {
        Image* s = Fill(Box(parent, name + "Shadow", anchor, position + glm::vec2(0, -10), size + glm::vec2(12, 12))
                            ->node(),
                        style::Rgb(170, 90, 110, 0.22f), radius + 6);
        s->softness = 26.0f;
    }
    return Fill(Box(parent, name, anchor, position, size)->node(), color, radius, true);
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

Label* Icon(Node* parent, const std::string& name, uint32_t icon, float size, glm::vec4 color, glm::vec2 anchor,
            glm::vec2 position) {
    Label* label = Text(parent, name, icons::Icon(icon), size, color, anchor, position, {size * 1.3f, size * 1.3f});
    label->face = FontFace::Icons;
    label->wrap = false;
    return label;
}

// Outline and shadow scale with the font size: at 80 the outline is 6 wide and the shadow sits 8
// lower. Best fit without wrapping makes a long title shrink on one line instead of breaking.
Label* Title(Node* parent, const std::string& name, const std::string& text, float size, glm::vec4 outline,
             glm::vec2 anchor, glm::vec2 position, glm::vec2 box) {
    Label* title = Text(parent, name, text, size, glm::vec4(1), anchor, position, box);
    title->outlineColor = outline;
    title->outlineWidth = size * 0.075f;
    title->shadowColor = glm::vec4(outline.r * 0.8f, outline.g * 0.8f, outline.b * 0.8f, 0.55f);
    title->shadowOffset = {0, -size * 0.1f};
    title->bestFit = true;
    title->wrap = false;
    return title;
}

// The named node is the darker base and carries the Button; the face is a child that leaves 12
// units of the base visible below it. Both have a radius of half their height, so the ends are
// round: at a height of 112 the base gets 56 and the face, 100 high, gets 50.
Button* ChunkyButton(Node* parent, const std::string& name, const std::string& text, uint32_t icon, glm::vec4 face,
                     glm::vec4 base, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Image* baseImage = Fill(Box(parent, name, anchor, position, size)->node(), base, size.y * 0.5f, true);
    Node* node = baseImage->node();
    auto* faceRt = node->CreateChild("Face")->AddComponent<RectTransform>();
    faceRt->Stretch({0, 12}, {0, 0});
    Image* faceImage = Fill(faceRt->node(), face, (size.y - 12) * 0.5f);
    auto* glossRt = faceRt->node()->CreateChild("Gloss")->AddComponent<RectTransform>();
    // Anchored to the upper half of the face and sized relative to it: on a button 112 high the
    // gloss is 50 − 12 = 38 high and 56 narrower than the face.
    glossRt->anchorMin = {0, 0.5f};
    glossRt->anchorMax = {1, 1};
    glossRt->sizeDelta = {-size.y * 0.5f, -12};
    glossRt->SetAnchoredPosition({0, -4});
    Fill(glossRt->node(), glm::vec4(1, 1, 1, 0.16f), size.y * 0.25f);
    const float iconSize = size.y * 0.5f;
    const bool hasText = !text.empty();
    if (icon)
        Icon(faceRt->node(), "Icon", icon, iconSize, glm::vec4(1), {hasText ? 0.0f : 0.5f, 0.5f},
             {hasText ? size.y * 0.3f : 0.0f, 0});
    if (hasText) {
        // Beside an icon the text gets the room right of it, so a long word shrinks rather than runs into it.
        const float left = icon ? size.y * 1.0f : 10.0f, right = icon ? size.y * 0.3f : 10.0f;
        // On a 300 by 100 button with an icon, left is 100 and right is 30, so the text box is 170
        // wide and its centre moves 35 to the right. Without an icon the margins are 10 each and
        // the text stays centred.
        Label* label = Text(faceRt->node(), "Label", text, size.y * 0.36f, glm::vec4(1), kCentre,
                            {(left - right) * 0.5f, 2}, {size.x - left - right, size.y});
        label->shadowColor = glm::vec4(base.r * 0.7f, base.g * 0.7f, base.b * 0.7f, 0.7f);
        label->shadowOffset = {0, -4};
        label->bestFit = true;
        label->wrap = false;
    }
    auto* button = node->AddComponent<Button>();
    button->targetGraphic = faceImage;
    return button;
}

Button* RoundButton(Node* parent, const std::string& name, uint32_t icon, glm::vec4 iconColor, glm::vec2 anchor,
                    glm::vec2 position, float size) {
    Button* button = ChunkyButton(parent, name, "", icon, style::kCard, style::kCardShade, anchor, position,
                                  {size, size});
    // Relies on the child names given in ChunkyButton; if they change, the lookup finds nothing
    // and the icon stays white.
    if (Node* i = button->node()->Find("Face/Icon")) i->GetComponent<Label>()->color = iconColor;
    return button;
}

// Adds an invisible child that takes touches for the button. Each axis gets the largest of the
// requested size, the button's own size and kMinTouch, so a small request cannot shrink the area.
// The button's size is read once, so call this after it has its final size.
void GrowHitArea(Button* button, glm::vec2 size) {
    Node* node = button->node();
    const glm::vec2 own = RectTransform::Of(node) ? RectTransform::Of(node)->size() : glm::vec2(0.0f);
    Image* hit = Fill(Box(node, "HitArea", kCentre, {0, 0}, glm::max(glm::max(size, own), glm::vec2(kMinTouch)))->node(),
                      glm::vec4(0.0f), 0, true);
    hit->node()->SetSiblingIndex(0);  // under the face, so it never hides what is drawn
}

// Without scale the amount is 0, which leaves only the fade, with a shorter period. A CanvasGroup
// already on the card is reused, so the fade acts on the same group as other code that holds it.
void PopsIn(Node* card, bool scale) {
    auto* motion = card->AddComponent<UiMotion>();
    motion->kind = UiMotion::Kind::PopIn;
    motion->amount = scale ? 0.12f : 0.0f;
    motion->period = scale ? 0.2f : 0.15f;
    auto* group = card->GetComponent<CanvasGroup>();
    motion->fade = Ref<CanvasGroup>(group ? group : card->AddComponent<CanvasGroup>());
}

// Call it after PopsIn, since the motion is looked up once here and stays unset if it is added
// later. The shadow is found by the card's name plus "Shadow", so it has to exist already under
// the same parent.
void FitsOnScreen(Node* card, float reserveBottomDp) {
    auto* fit = card->AddComponent<PopupFit>();
    fit->reserveBottomDp = reserveBottomDp;
    if (auto* motion = card->GetComponent<UiMotion>()) fit->motion = Ref<UiMotion>(motion);
    if (Node* parent = card->parent())
        if (Node* shadow = parent->Find(card->name() + "Shadow")) fit->shadow = Ref<Node>(shadow);
}

// An owner keeps a single EscapeTarget; a second call replaces the control it presses.
void EscapePresses(Node* owner, Button* control) {
    auto* target = owner->GetComponent<EscapeTarget>();
    if (!target) target = owner->AddComponent<EscapeTarget>();
    target->control = Ref<Button>(control);
}

// The frame comes back inactive, so the caller can fill it before it is first shown and opens it
// by activating the node.
Node* PopupFrame(Node* parent, const std::string& name) {
    Node* popup = Stretch(parent, name)->node();
    popup->AddComponent<UiScreen>();
    Fill(popup, style::kDim, 0.0f, true);  // takes every touch under the card
    popup->SetActive(false);
    return popup;
}

void BuildSegments(ProcessController& process, Node* bar, float width, float height, glm::vec4 fill,
                   float labelSize) {
    const float gap = 10.0f;
    // The gaps lie only between segments, one fewer than the segments. If kSegments were 5, a
    // width of 540 would give (540 − 40) / 5 = 100, with offsets of 0, 110, 220 and so on.
    const float segment = (width - gap * (ProcessController::kSegments - 1)) / ProcessController::kSegments;
    for (int i = 0; i < ProcessController::kSegments; ++i) {
        RectTransform* back = Box(bar, "Segment" + std::to_string(i) + "Back", {0.0f, 0.5f},
                                  {static_cast<float>(i) * (segment + gap), 0.0f}, {segment, height});
        Fill(back->node(), style::kTrack, height * 0.5f);
        Image* image = Fill(Stretch(back->node(), "Fill")->node(), fill, height * 0.5f);
        image->type = ImageType::Filled;
        image->fillMethod = FillMethod::Horizontal;
        image->SetFillAmount(0.0f);
        // Appended from left to right, so the list order matches the order on screen. A second
        // call on the same controller would add another set after the first.
        process.listProcess.emplace_back(image);
    }
    // A label size of 0 or less builds the bar without a percentage and leaves txtProcess as it
    // was.
    if (labelSize > 0.0f) {
        Label* label = Text(bar, "TxtProcess", "0%", labelSize, style::kText, {1.0f, 0.5f}, {labelSize * 2.6f, 0},
                            {labelSize * 2.6f, labelSize * 1.4f}, TextAlign::MiddleRight);
        process.txtProcess = Ref<Label>(label);
    }
}

// Ring and dot are squares whose radius is half their side, 75 of 150 and 35 of 70, which makes
// them circles. The pointer starts hidden, and the caller activates the returned node.
Node* HandPointer(Node* parent, const std::string& name) {
    RectTransform* rt = Box(parent, name, kCentre, {0, 0}, {150, 150});
    Image* ring = Fill(rt->node(), style::Rgb(255, 196, 64, 0.35f), 75.0f);
    ring->border = 12.0f;
    Image* dot = Fill(Box(rt->node(), "Dot", kCentre, {0, 0}, {70, 70})->node(), style::kSun, 35.0f);
    dot->softness = 3.0f;
    Label* tap = Text(rt->node(), "Tap", "Tap!", 40, glm::vec4(1), kBottom, {0, -30}, {160, 56});
    tap->outlineColor = style::kSunDark;
    tap->outlineWidth = 4.0f;
    rt->node()->SetActive(false);
    return rt->node();
}

}  // namespace kit
}  // namespace game
