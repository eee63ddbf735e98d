// Lines and glyph places of a text in a box: word wrap at the box width, explicit line breaks, nine-way
// alignment. Labels draw from it and report their preferred size from it.
#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Font.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                       LowerCenter, LowerRight };

struct PlacedGlyph {
    const Glyph* glyph;
    glm::vec2 pen;               // the glyph's pen position on its baseline, in box space (canvas units)
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0.0f};        // the laid-out text's extent (widest line, all lines' height)
    int lineCount = 0;
    float scale = 1.0f;          // canvas units per base pixel

    // `box` is where the text goes (its min corner and size); wrapWidth <= 0 means no wrapping.
    static TextLayout Build(Font& font, std::string_view text, float fontSize, const Rect& box, TextAlign align,
                            bool wrap, float lineSpacing = 1.0f);
    // The size the text needs unwrapped (or wrapped at `wrapWidth` when it is > 0).
    static glm::vec2 Measure(Font& font, std::string_view text, float fontSize, float wrapWidth = 0.0f,
                             float lineSpacing = 1.0f);
};

}  // namespace engine
