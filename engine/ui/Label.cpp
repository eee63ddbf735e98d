// Outline and shadow are extra passes of the same glyph quads with the distance threshold pushed outwards, so
// a label with both costs three quads a glyph and no extra texture.
#include "engine/ui/Label.h"

#include <algorithm>
#include <utility>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

glm::vec2 Label::preferredSize() const {
    Font* font = Font::Get(face);
    if (!font) return glm::vec2(0.0f);
    const float width = wrap ? const_cast<Label*>(this)->rectTransform()->rect().size.x : 0.0f;
    return TextLayout::Measure(*font, text.value(), fontSize, width, lineSpacing);
}

float Label::fittedFontSize() const {
    if (!bestFit) return fontSize;
    Font* font = Font::Get(face);
    if (!font) return fontSize;
    const Rect r = const_cast<Label*>(this)->rectTransform()->rect();
    float size = fontSize;
    while (size > minFontSize) {
        const glm::vec2 need =
            TextLayout::Measure(*font, text.value(), size, wrap ? r.size.x : 0.0f, lineSpacing);
        if (need.x <= r.size.x + 0.5f && need.y <= r.size.y + 0.5f) break;
        size = std::max(minFontSize.value(), size - 2.0f);
    }
    return size;
}

const Label::Cache* Label::Layout() const {
    Font* font = Font::Get(face);
    if (!font) return nullptr;
    const Rect box = const_cast<Label*>(this)->rectTransform()->rect();
    const Cache* c = cache_.get();
    // Glyph pointers stay valid as the atlas grows; the version only guards glyphs first met as blanks.
    if (c && c->text == text && c->face == face && c->fontSize == fontSize && c->lineSpacing == lineSpacing &&
        c->minFontSize == minFontSize && c->alignment == alignment && c->wrap == wrap && c->bestFit == bestFit &&
        c->box == box && !font->atlasFull())
        return c;
    const float fitted = fittedFontSize();
    TextLayout layout = TextLayout::Build(*font, text.value(), fitted, box, alignment, wrap, lineSpacing);
    cache_ = std::make_unique<Cache>(Cache{text, face, fontSize, lineSpacing, minFontSize, alignment, wrap, bestFit,
                                           box, font->atlasVersion(), fitted, std::move(layout)});
    return cache_.get();
}

void Label::Populate(UiMesh& mesh, const UiDrawContext& context) {
    if (text->empty()) return;
    Font* font = Font::Get(face);
    const Cache* cached = Layout();
    if (!font || !cached) return;
    const TextLayout& layout = cached->layout;
    if (layout.glyphs.empty()) return;
    const glm::mat4& m = context.toCanvas;
    // Distance-field units: the atlas spreads Font::kPadding base pixels over half the byte range, so a width
    // in canvas units is this share of that range.
    const float toField = 1.0f / (layout.scale * float(Font::kPadding));
    mesh.SetTexture(font->key());

    const auto pass = [&](glm::vec2 offset, glm::vec4 tint, float grow, float soft) {
        tint.a *= context.alpha;
        if (tint.a <= 0.0f) return;
        const glm::u8vec4 bytes = UiMesh::ToBytes(tint);
        UiShape shape;
        shape.radius = grow;
        shape.softness = soft;
        for (const PlacedGlyph& pg : layout.glyphs) {
            const Glyph& g = *pg.glyph;
            const glm::vec2 lo = pg.pen + g.offset * layout.scale + offset;
            const glm::vec2 hi = lo + g.size * layout.scale;
            const glm::vec2 quad[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
            const glm::vec2 uvs[4] = {{g.uvMin.x, g.uvMin.y}, {g.uvMax.x, g.uvMin.y}, {g.uvMax.x, g.uvMax.y},
                                      {g.uvMin.x, g.uvMax.y}};
            glm::vec2 corners[4], locals[4];
            for (int i = 0; i < 4; ++i) {
                corners[i] = glm::vec2(m * glm::vec4(quad[i], 0.0f, 1.0f));
                locals[i] = glm::vec2(0.0f);
            }
            mesh.AddQuad(corners, locals, uvs, bytes, UiFill::Text, shape);
        }
    };
    // softness is extra blur in field units: a shadow is soft, the text and its outline are crisp.
    if (shadowColor->a > 0.0f)
        pass(shadowOffset, shadowColor, std::min(0.9f, outlineWidth * toField + 0.08f), 0.12f);
    if (outlineWidth > 0.0f && outlineColor->a > 0.0f)
        pass({}, outlineColor, std::min(0.9f, outlineWidth * toField), 0.0f);
    pass({}, color, 0.0f, 0.0f);
}

}  // namespace engine
