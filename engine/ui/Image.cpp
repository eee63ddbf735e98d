// Fills cut the geometry, not the texture: a half-filled bar is half a quad whose shape keeps the whole
// rect's rounded corners, so the filled end is straight and the far corners stay round.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <stb/stb_image.h>

#include "engine/core/ChangeCount.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {
namespace {

// Canvas units per local unit on each axis, taken from the matrix columns so that rotation does
// not affect them.
glm::vec2 AxisScale(const glm::mat4& m) { return {glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1]))}; }

glm::vec2 ToCanvas(const glm::mat4& m, glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)); }

// The point where a ray from the rect's centre at `angle` leaves the rect.
glm::vec2 BoundaryAt(glm::vec2 centre, glm::vec2 half, float angle) {
    const glm::vec2 dir(std::cos(angle), std::sin(angle));
    // The ray leaves through whichever side it reaches first. A direction nearly parallel to an
    // axis gets a huge distance instead of a division by almost zero. With half size (100, 50),
    // angle 0 gives 100 against 1e30, so the point is 100 to the right of the centre.
    const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
    const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
    return centre + dir * std::min(tx, ty);
}

}  // namespace

void Image::SetFillAmount(float amount) {
    // NaN is tested first because clamp would let it through, and it would then never equal the
    // stored value.
    const float clamped = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    // fillAmount_ is a plain float rather than a Tracked field, so its change has to be noted by
    // hand.
    ChangeCount::Note();
}

glm::vec2 Image::spriteSize() const {
    if (sprite->empty()) return glm::vec2(0.0f);
    if (sizeOf_ == sprite) return spriteSize_;
    // The path is remembered before the lookup, so a picture that cannot be found or read is also
    // cached, as zero size, until the sprite changes.
    sizeOf_ = sprite;
    spriteSize_ = glm::vec2(0.0f);
    if (!node() || !node()->world() || !node()->world()->hasResources()) return spriteSize_;
    if (auto file = node()->world()->resources().Resolve(sprite.value(), {".png"})) {
        int w = 0, h = 0, channels = 0;
        if (stbi_info(file->string().c_str(), &w, &h, &channels)) spriteSize_ = glm::vec2(float(w), float(h));
    }
    return spriteSize_;
}

Image::Area Image::DrawArea() const {
    const Rect r = const_cast<Image*>(this)->rectTransform()->rect();
    Area area{r.min, r.size};
    const glm::vec2 native = spriteSize();
    // An unknown picture size leaves the full rect in use and keeps the divisions below away from
    // zero.
    if (preserveAspect && native.x > 0.0f && native.y > 0.0f && r.size.x > 0.0f && r.size.y > 0.0f) {
        // The smaller ratio fits both sides. A 200x100 picture in a 300x300 rect gets k = 1.5, so
        // it covers 300x150 with 75 left free above and below.
        const float k = std::min(r.size.x / native.x, r.size.y / native.y);
        const glm::vec2 fitted = native * k;
        area.min = r.min + (r.size - fitted) * 0.5f;
        area.size = fitted;
    }
    return area;
}

void Image::Populate(UiMesh& mesh, const UiDrawContext& context) {
    const Area area = DrawArea();
    if (area.size.x <= 0.0f || area.size.y <= 0.0f) return;
    const float amount = type == ImageType::Filled ? fillAmount_ : 1.0f;
    if (amount <= 0.0f) return;
    glm::vec4 tint = color;
    tint.a *= context.alpha;
    if (tint.a <= 0.0f) return;

    const glm::mat4& m = context.toCanvas;
    const glm::vec2 scale = AxisScale(m);
    const glm::vec2 centre = area.min + area.size * 0.5f;
    UiShape shape;
    // The shape always describes the whole area, in canvas units, even when a fill draws only part
    // of it.
    shape.halfSize = area.size * 0.5f * scale;
    shape.radius = std::min(cornerRadius * std::min(scale.x, scale.y), std::min(shape.halfSize.x, shape.halfSize.y));
    shape.border = border * std::min(scale.x, scale.y);
    shape.softness = softness;
    const bool textured = !sprite->empty();
    mesh.SetTexture(textured ? sprite.value() : std::string());
    const UiFill fill = textured ? UiFill::Sprite : UiFill::Shape;
    const glm::u8vec4 bytes = UiMesh::ToBytes(tint);
    // Local point -> (canvas point, shape-local point, uv).
    const auto uvOf = [&](glm::vec2 p) {
        const glm::vec2 uv = (p - area.min) / area.size;
        return glm::vec2(uv.x, 1.0f - uv.y);   // pictures are stored top row first
    };
    const auto localOf = [&](glm::vec2 p) { return (p - centre) * scale; };

    // A full radial fill skips the fan and is drawn as an ordinary quad below.
    if (type == ImageType::Filled && fillMethod == FillMethod::Radial360 && amount < 1.0f) {
        const float starts[4] = {-0.5f, 0.0f, 0.5f, 1.0f};   // bottom, right, top, left, in half turns
        const float start = starts[std::clamp(fillOrigin.value(), 0, 3)] * std::numbers::pi_v<float>;
        // Angles grow counter-clockwise, so a clockwise sweep is negative. From the top, an amount
        // of 0.25 starts at pi/2 and sweeps -pi/2, ending at the right.
        const float sweep = amount * 2.0f * std::numbers::pi_v<float> * (fillClockwise ? -1.0f : 1.0f);
        std::vector<glm::vec2> pts{centre};
        // A full turn would take 48 steps of 7.5 degrees. An amount of 0.25 takes 12, which makes
        // 13 boundary points after the centre that the fan opens from.
        const int steps = std::max(2, static_cast<int>(std::ceil(amount * 48.0f)));
        for (int i = 0; i <= steps; ++i)
            pts.push_back(BoundaryAt(centre, area.size * 0.5f, start + sweep * float(i) / float(steps)));
        std::vector<glm::vec2> canvas, locals, uvs;
        for (glm::vec2 p : pts) {
            canvas.push_back(ToCanvas(m, p));
            locals.push_back(localOf(p));
            uvs.push_back(uvOf(p));
        }
        mesh.AddFan(canvas, locals, uvs, bytes, fill, shape);
        return;
    }
    glm::vec2 lo = area.min, hi = area.min + area.size;
    // A soft edge fades out past the shape's outline: the quad must reach as far, or the fade is cut off at
    // half strength in a hard line.
    if (!textured && softness > 0.0f && !(type == ImageType::Filled && amount < 1.0f)) {
        // The padding is worked out in canvas units, then divided by the scale to become local:
        // softness 10 at scale 2 adds (5 + 1) / 2 = 3 on each side. Partial fills go without it,
        // since it would move the edges their cut is measured from.
        const glm::vec2 pad = glm::vec2(softness * 0.5f + 1.0f) / glm::max(scale, glm::vec2(1e-4f));
        lo -= pad;
        hi += pad;
    }
    if (type == ImageType::Filled && amount < 1.0f) {
        const int axis = fillMethod == FillMethod::Vertical ? 1 : 0;
        // With a width of 400 and an amount of 0.25 the extent is 100: origin 1 keeps the
        // right-hand 100, other values the left-hand 100.
        const float extent = area.size[axis] * amount;
        if (fillOrigin == 1) lo[axis] = hi[axis] - extent;
        else hi[axis] = lo[axis] + extent;
    }
    const glm::vec2 quad[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    glm::vec2 corners[4], locals[4], uvs[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = ToCanvas(m, quad[i]);
        // Shape points and uvs still refer to the whole area, so a cut quad shows its own part of
        // the picture without squeezing it.
        locals[i] = localOf(quad[i]);
        uvs[i] = uvOf(quad[i]);
    }
    mesh.AddQuad(corners, locals, uvs, bytes, fill, shape);
}

}  // namespace engine
