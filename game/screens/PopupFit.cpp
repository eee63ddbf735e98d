// The fit is worked out again only when the canvas changes size (a resized window), never each frame.
#include "game/screens/PopupFit.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/UiMotion.h"

namespace game {

// Works out a scale and an offset that keep a card inside its canvas, and applies them to the card
// and its shadow. Update finds the canvas and turns the card's anchors and authored position into
// a pivot point; Fit does the arithmetic on plain numbers; Apply writes the result. Offsets are
// counted from the positions read at the first enable, so repeated fits do not add up.
PopupFit::Placement PopupFit::Fit(glm::vec2 canvas, glm::vec2 pivot, glm::vec2 pivotFraction, glm::vec2 size,
                                  float reserve, float reserveTop) {
    Placement p;
    const float low = std::max(reserve, 0.0f) + kMargin;
    const float high = canvas.y - std::max(reserveTop, kMargin);
    const auto spans = [&](float s) {
        return glm::vec4(pivot.x - pivotFraction.x * size.x * s, pivot.y - pivotFraction.y * size.y * s,
                         pivot.x + (1.0f - pivotFraction.x) * size.x * s, pivot.y + (1.0f - pivotFraction.y) * size.y * s);
    };
    const glm::vec4 whole = spans(1.0f);  // left, bottom, right, top
    // The sides are tested against the bare canvas edges, without kMargin, so a card authored
    // flush with them stays as it is.
    if (whole.y >= low && whole.w <= high && whole.x >= 0.0f && whole.z <= canvas.x) return p;
    if (size.x <= 0.0f || size.y <= 0.0f || high <= low) return p;
    // On a 1000 by 800 canvas with 200 reserved below, low is 224 and high 776; a 600 by 900 card
    // gets 552 / 900, about 0.61.
    p.scale = std::min({1.0f, (high - low) / size.y, (canvas.x - 2.0f * kMargin) / size.x});
    const glm::vec4 shrunk = spans(p.scale);
    // Continuing that example, a centred pivot at y 400 gives a span of 124 to 676, so the card
    // moves up by 100 to 224 to 776.
    if (shrunk.y < low) p.offset.y = low - shrunk.y;
    if (shrunk.w + p.offset.y > high) p.offset.y = high - shrunk.w;
    if (shrunk.x < kMargin) p.offset.x = kMargin - shrunk.x;
    if (shrunk.z + p.offset.x > canvas.x - kMargin) p.offset.x = canvas.x - kMargin - shrunk.z;
    return p;
}

void PopupFit::OnEnable() {
    // Read once only: at a later enable the position already includes the offset from Apply.
    if (!hasAuthored_) {
        hasAuthored_ = true;
        if (auto* rt = engine::RectTransform::Of(node())) authored_ = rt->anchoredPosition();
        if (engine::Node* s = shadow.get())
            if (auto* rt = engine::RectTransform::Of(s)) shadowAuthored_ = rt->anchoredPosition();
    }
    // No canvas has a negative size, so the Update below is sure to fit again.
    fittedFor_ = glm::vec2(-1.0f);
    Update();
}

void PopupFit::Update() {
    auto* rt = engine::RectTransform::Of(node());
    const engine::Canvas* canvas = nullptr;
    for (engine::Node* n = node(); n && !canvas; n = n->parent()) canvas = n->GetComponent<engine::Canvas>();
    if (!rt || !canvas) return;
    const glm::vec2 size = canvas->canvasSize();
    if (size == fittedFor_) return;
    fittedFor_ = size;
    // The card's parent is the popup's full-screen frame: its anchors are fractions of the canvas.
    const glm::vec2 anchor = (rt->anchorMin.value() + rt->anchorMax.value()) * 0.5f;
    const glm::vec2 pivot = anchor * size + authored_;
    const float pixelsPerDp = world().hasPlatform() ? world().platform().dpi() / 160.0f : 1.0f;
    const float scale = canvas->scaleFactor();
    // Dp become pixels, then canvas units: 250 dp at 480 dpi with a scale factor of 2 is 250 * 3 /
    // 2 = 375 units.
    const float reserve = scale > 0.0f && reserveBottomDp > 0.0f ? reserveBottomDp * pixelsPerDp / scale : 0.0f;
    placement_ = Fit(size, pivot, rt->pivot.value(), rt->sizeDelta.value(), reserve + reserveBottomUnits,
                     reserveTopUnits);
    Apply();
}

void PopupFit::Apply() {
    if (UiMotion* m = motion.get()) m->restOffset = placement_.offset;
    if (auto* rt = engine::RectTransform::Of(node())) rt->SetAnchoredPosition(authored_ + placement_.offset);
    if (engine::Node* s = shadow.get())
        if (auto* rt = engine::RectTransform::Of(s)) {
            rt->SetAnchoredPosition(authored_ + placement_.offset + (shadowAuthored_ - authored_) * placement_.scale);
            s->SetLocalScale(glm::vec3(placement_.scale, placement_.scale, 1.0f));
        }
    if (UiMotion* m = motion.get()) {
        m->restScale = placement_.scale;
        // While the motion runs it owns the scale, so only restScale is handed over.
        if (!m->moving()) node()->SetLocalScale(glm::vec3(placement_.scale, placement_.scale, 1.0f));
    } else {
        node()->SetLocalScale(glm::vec3(placement_.scale, placement_.scale, 1.0f));
    }
}

}  // namespace game
