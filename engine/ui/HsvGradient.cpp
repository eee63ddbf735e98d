// The square is white-to-hue across and a black fade downwards; the bar is six bands of the colour wheel.
// Both are drawn as shape quads with corner colours, so they keep the rounded corners of the other panels.
#include "engine/ui/HsvGradient.h"

#include "engine/ui/ColorPicker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

// Builds one rounded shape from the whole rect and shares it among its quads: two stacked ones for
// the square, six strips for the bar.
void HsvGradient::Populate(UiMesh& mesh, const UiDrawContext& context) {
    const Rect r = rectTransform()->rect();
    if (r.size.x <= 0.0f || r.size.y <= 0.0f) return;
    const glm::mat4& m = context.toCanvas;
    // The lengths of the matrix's axis columns give canvas units per local unit, whatever the
    // rotation.
    const glm::vec2 scale(glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1])));
    const glm::vec2 centre = r.center();
    UiShape shape;
    shape.halfSize = r.size * 0.5f * scale;
    shape.radius = std::min(cornerRadius * scale.x, std::min(shape.halfSize.x, shape.halfSize.y));
    mesh.SetTexture("");
    const float a = color->a * context.alpha;
    const auto bytes = [&](glm::vec3 c, float alpha) { return UiMesh::ToBytes(glm::vec4(c, alpha)); };
    const auto emit = [&](glm::vec2 lo, glm::vec2 hi, const glm::u8vec4 (&colors)[4]) {
        const glm::vec2 q[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
        glm::vec2 corners[4], locals[4];
        const glm::vec2 uvs[4] = {};
        for (int i = 0; i < 4; ++i) {
            corners[i] = glm::vec2(m * glm::vec4(q[i], 0.0f, 1.0f));
            // Measured from the whole rect's centre, not the strip's, so only the outer ends of
            // the bar meet the rounded corners.
            locals[i] = (q[i] - centre) * scale;
        }
        mesh.AddQuad(corners, locals, uvs, colors, UiFill::Shape, shape);
    };
    if (kind == Kind::SaturationValue) {
        const glm::vec3 pure = ColorPicker::HsvToRgb(hue, 1.0f, 1.0f);
        const glm::u8vec4 across[4] = {bytes(glm::vec3(1.0f), a), bytes(pure, a), bytes(pure, a), bytes(glm::vec3(1.0f), a)};
        emit(r.min, r.max(), across);
        // Corners run bottom-left, bottom-right, top-right, top-left, so black is opaque at the
        // bottom and clear at the top. It must come after the hue quad to darken it.
        const glm::u8vec4 down[4] = {bytes(glm::vec3(0.0f), a), bytes(glm::vec3(0.0f), a), bytes(glm::vec3(0.0f), 0.0f),
                                     bytes(glm::vec3(0.0f), 0.0f)};
        emit(r.min, r.max(), down);
        return;
    }
    // Hue runs bottom (0) to top (1).
    for (int band = 0; band < 6; ++band) {
        // Between sixths of the wheel a pure hue changes linearly in RGB, so blending corner
        // colours is exact. Band 2 runs from 1/3 (green) to 1/2 (cyan); in a bar 240 high it
        // covers 80 to 120.
        const float h0 = float(band) / 6.0f, h1 = float(band + 1) / 6.0f;
        const glm::vec2 lo(r.min.x, r.min.y + r.size.y * h0), hi(r.max().x, r.min.y + r.size.y * h1);
        const glm::vec3 c0 = ColorPicker::HsvToRgb(h0, 1.0f, 1.0f), c1 = ColorPicker::HsvToRgb(h1, 1.0f, 1.0f);
        const glm::u8vec4 colors[4] = {bytes(c0, a), bytes(c0, a), bytes(c1, a), bytes(c1, a)};
        emit(lo, hi, colors);
    }
}

}  // namespace engine
