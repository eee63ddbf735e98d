// The picker lays its square on the left of its rect and the hue bar on the right; markers are rings that
// follow the picked point.
#include "engine/ui/ColorPicker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/HsvGradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec3 ColorPicker::HsvToRgb(float h, float s, float v) {
    // Keeps only the fraction, so hue wraps: 1.0 becomes 0 and -0.25 becomes 0.75.
    h = h - std::floor(h);
    const float k[3] = {5.0f, 3.0f, 1.0f};
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        // Each channel follows the same ramp around the hue circle, shifted by its k. For h = 1/3
        // with s = v = 1, x is 1, 5 and 3, the clamped terms are 1, 0 and 1, and the result is (0,
        // 1, 0), pure green.
        const float x = std::fmod(k[i] + h * 6.0f, 6.0f);
        out[i] = v - v * s * std::clamp(std::min(x, 4.0f - x), 0.0f, 1.0f);
    }
    return out;
}

glm::vec3 ColorPicker::RgbToHsv(const glm::vec3& c) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    float h = 0.0f;
    // A grey has no hue and would divide by almost zero here, so its hue stays 0.
    if (d > 1e-6f) {
        if (mx == c.r) h = std::fmod((c.g - c.b) / d, 6.0f);
        else if (mx == c.g) h = (c.b - c.r) / d + 2.0f;
        else h = (c.r - c.g) / d + 4.0f;
        h /= 6.0f;
        // Only the red case can be negative, when blue exceeds green: (1, 0, 0.5) gives -0.5 / 6 =
        // -0.083, which wraps to 0.917.
        if (h < 0.0f) h += 1.0f;
    }
    // Black has no maximum to divide by, so its saturation is reported as 0.
    return {h, mx > 0.0f ? d / mx : 0.0f, mx};
}

glm::vec4 ColorPicker::color() const { return glm::vec4(HsvToRgb(hue_, saturation_, value_), 1.0f); }

void ColorPicker::SetHsv(float h, float s, float v) {
    h = std::clamp(h, 0.0f, 1.0f);
    s = std::clamp(s, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    // Compared after clamping, so a drag pushing further past an edge raises no more events.
    if (h == hue_ && s == saturation_ && v == value_) return;
    hue_ = h;
    saturation_ = s;
    value_ = v;
    // The markers move before the event, so handlers see the picker already showing the new
    // colour.
    PlaceMarkers();
    onColorChanged.Invoke(color());
}

void ColorPicker::SetColor(const glm::vec4& rgba) {
    // Alpha is dropped here and color() always returns 1 for it; channels outside 0 to 1 are
    // clamped before conversion.
    const glm::vec3 hsv = RgbToHsv(glm::clamp(glm::vec3(rgba), 0.0f, 1.0f));
    SetHsv(hsv.x, hsv.y, hsv.z);
}

void ColorPicker::Awake() { Build(); }

void ColorPicker::Build() {
    // The square doubles as the mark that the children exist, so a second call adds nothing.
    if (square_) return;
    // The whole rect takes pointers, so a drag that leaves the square keeps picking at its edge.
    auto* own = node()->GetComponent<Image>();
    if (!own) {
        own = node()->AddComponent<Image>();
        // Fully transparent, as this image is added to catch pointers and not to be seen. An image
        // already on the node keeps its own colour.
        own->color = glm::vec4(0.0f);
    }
    const auto make = [&](const char* name) {
        Node* n = node()->CreateChild(name);
        return n->AddComponent<RectTransform>();
    };
    square_ = make("SaturationValue");
    // The child graphics refuse raycasts, leaving presses to the picker's own image.
    square_->node()->AddComponent<HsvGradient>()->raycastTarget = false;
    bar_ = make("Hue");
    auto* barGraphic = bar_->node()->AddComponent<HsvGradient>();
    barGraphic->kind = HsvGradient::Kind::HueBar;
    barGraphic->raycastTarget = false;
    const auto marker = [&](RectTransform* parent, glm::vec2 size) {
        Node* n = parent->node()->CreateChild("Marker");
        auto* rt = n->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        auto* ring = n->AddComponent<Image>();
        // Half the shorter side rounds the ends fully: 46 by 46 becomes a circle of radius 23.
        ring->cornerRadius = std::min(size.x, size.y) * 0.5f;
        ring->border = 7.0f;
        ring->raycastTarget = false;
        return rt;
    };
    squareMarker_ = marker(square_, {46.0f, 46.0f});
    barMarker_ = marker(bar_, {barWidth + 16.0f, 30.0f});
    // Lays everything out at once instead of waiting for the next frame.
    Update();
}

void ColorPicker::Update() {
    // The areas follow the picker's rect: square on the left, bar on the right.
    auto* rt = RectTransform::Of(node());
    if (!rt || !square_) return;
    square_->anchorMin = {0.0f, 0.0f};
    square_->anchorMax = {1.0f, 1.0f};
    square_->pivot = {0.0f, 0.5f};
    // Relative to the stretched anchors, so the negative width leaves room for the bar and gap: a
    // picker 600 wide with a bar of 60 and a gap of 20 gets a square 520 wide.
    square_->sizeDelta = {-(barWidth + gap), 0.0f};
    square_->SetAnchoredPosition({0.0f, 0.0f});
    bar_->anchorMin = {1.0f, 0.0f};
    bar_->anchorMax = {1.0f, 1.0f};
    bar_->pivot = {1.0f, 0.5f};
    bar_->sizeDelta = {barWidth, 0.0f};
    bar_->SetAnchoredPosition({0.0f, 0.0f});
    square_->node()->GetComponent<HsvGradient>()->hue = hue_;
    PlaceMarkers();
}

void ColorPicker::PlaceMarkers() {
    // SetHsv may run before Build; the values are kept and the markers placed when Build calls
    // Update.
    if (!squareMarker_) return;
    // Both anchors sit at the picked fraction of the parent area, so the marker keeps its place
    // when that area is resized.
    squareMarker_->anchorMin = squareMarker_->anchorMax = {saturation_, value_};
    squareMarker_->SetAnchoredPosition({0.0f, 0.0f});
    barMarker_->anchorMin = barMarker_->anchorMax = {0.5f, hue_};
    barMarker_->SetAnchoredPosition({0.0f, 0.0f});
    if (square_)
        if (auto* g = square_->node()->GetComponent<HsvGradient>()) g->hue = hue_;
    if (auto* ring = squareMarker_->node()->GetComponent<Image>())
        ring->color = value_ > 0.6f && saturation_ < 0.5f ? glm::vec4(0.2f, 0.2f, 0.25f, 1.0f) : glm::vec4(1.0f);
}

void ColorPicker::Pick(const PointerEvent& e) {
    const auto localIn = [&](RectTransform* rt) {
        // The pointer arrives in canvas units; the inverse matrix brings it into the area's own
        // space, whatever its position or scale.
        const glm::vec2 p = glm::vec2(glm::inverse(rt->LocalToCanvas()) * glm::vec4(e.position, 0.0f, 1.0f));
        const Rect r = rt->rect();
        // With r.min at -100 and a size of 200, a point at 50 gives 0.75. Clamping pins outside
        // points to the edge, and the minimum size avoids dividing by zero.
        return glm::clamp((p - r.min) / glm::max(r.size, glm::vec2(1e-3f)), 0.0f, 1.0f);
    };
    if (target_ == Target::Square) {
        const glm::vec2 t = localIn(square_);
        SetHsv(hue_, t.x, t.y);
    } else if (target_ == Target::Bar) {
        SetHsv(localIn(bar_).y, saturation_, value_);
    }
}

void ColorPicker::OnPointerDown(PointerEvent& e) {
    if (!square_) return;
    // The area is chosen at the press and kept for the drag, so sliding from the square across the
    // bar does not change the hue.
    target_ = bar_->ContainsCanvasPoint(e.position) ? Target::Bar : Target::Square;
    Pick(e);
}

void ColorPicker::OnDrag(PointerEvent& e) {
    // For a drag with no area chosen yet, the press position decides, not where the pointer has
    // moved since.
    if (target_ == Target::None) target_ = bar_->ContainsCanvasPoint(e.pressPosition) ? Target::Bar : Target::Square;
    Pick(e);
}

}  // namespace engine
