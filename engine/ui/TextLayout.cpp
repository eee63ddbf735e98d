// Wrapping breaks at spaces; a word wider than the box is broken where it overflows, so nothing spills out.
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

// A half-open range: `end` is one past the last code point, so an empty line has begin equal to
// end.
struct Line {
    std::size_t begin, end;      // code point range
    float width;                 // canvas units
};

// Greedy, one pass: each glyph goes on the current line until it would overflow. The result has at
// least one line, even for empty text, and the callers rely on that when they take lines.size() -
// 1.
std::vector<Line> BreakLines(Font& font, const std::vector<uint32_t>& cps, float scale, float wrapWidth) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    float width = 0.0f;
    std::size_t lastSpace = std::string_view::npos;
    float widthAtSpace = 0.0f;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const uint32_t cp = cps[i];
        if (cp == '\n') {
            lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0.0f;
            lastSpace = std::string_view::npos;
            continue;
        }
        float advance = font.GetGlyph(cp).advance * scale;
        if (i > begin) advance += font.Kerning(cps[i - 1], cp) * scale;
        // A line takes its first glyph however narrow the box, so every break makes progress. A
        // space does not cause a break; it may hang over the edge and is trimmed at the end.
        if (wrapWidth > 0.0f && width + advance > wrapWidth && i > begin && cp != ' ') {
            // With glyphs 10 wide, no kerning and a wrap width of 50, "aaa bbb" overflows at the
            // second b (50 + 10). The line closes as "aaa", 30 wide, and the new one starts at the
            // first b with width 10 before the second is added.
            if (lastSpace != std::string_view::npos && lastSpace > begin) {
                lines.push_back({begin, lastSpace, widthAtSpace});
                begin = lastSpace + 1;
                // Re-measure what follows the space on the new line.
                width = 0.0f;
                for (std::size_t k = begin; k < i; ++k) width += font.GetGlyph(cps[k]).advance * scale;
            } else {
                lines.push_back({begin, i, width});
                begin = i;
                width = 0.0f;
            }
            // The remembered space belongs to the line just closed; breaking there again would end
            // a line before it began.
            lastSpace = std::string_view::npos;
            advance = font.GetGlyph(cp).advance * scale;
        }
        if (cp == ' ') {
            lastSpace = i;
            // Taken before the space's own advance is added, so a line closed here is not charged
            // for it.
            widthAtSpace = width;
        }
        width += advance;
    }
    lines.push_back({begin, cps.size(), width});
    // Trailing spaces take no room at a line's end.
    for (Line& line : lines)
        while (line.end > line.begin && cps[line.end - 1] == ' ') {
            --line.end;
            line.width -= font.GetGlyph(' ').advance * scale;
        }
    return lines;
}

}  // namespace

TextLayout TextLayout::Build(Font& font, std::string_view text, float fontSize, const Rect& box, TextAlign align,
                             bool wrap, float lineSpacing) {
    TextLayout out;
    out.scale = fontSize / Font::kBaseSize;
    const std::vector<uint32_t> cps = DecodeUtf8(text);
    // A width of 0 turns wrapping off in BreakLines, so a box of zero width is laid out unwrapped
    // too.
    const std::vector<Line> lines = BreakLines(font, cps, out.scale, wrap ? box.size.x : 0.0f);
    const float lineHeight = font.lineHeight(fontSize) * lineSpacing;
    const float ascent = font.ascent(fontSize);
    const float descent = font.descent(fontSize);
    // Only the steps between baselines use the line height. Three lines at 20 with ascent 15 and
    // descent -5 need 2 * 20 + 20 = 60.
    const float textHeight = lineHeight * float(lines.size() - 1) + (ascent - descent);
    out.lineCount = static_cast<int>(lines.size());
    for (const Line& line : lines) out.size.x = std::max(out.size.x, line.width);
    out.size.y = textHeight;

    // This arithmetic depends on the declaration order of TextAlign: MiddleRight is 5, which gives
    // column 2 and row 1.
    const int column = static_cast<int>(align) % 3;   // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(align) / 3;      // 0 upper, 1 middle, 2 lower
    float top = box.max().y;
    if (row == 1) top = box.center().y + textHeight * 0.5f;
    if (row == 2) top = box.min.y + textHeight;
    // y grows upwards, so the first baseline lies one ascent below the top and later ones are
    // reached by subtracting.
    float baseline = top - ascent;
    for (const Line& line : lines) {
        float x = box.min.x;
        if (column == 1) x = box.center().x - line.width * 0.5f;
        if (column == 2) x = box.max().x - line.width;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (i > line.begin) x += font.Kerning(cps[i - 1], cps[i]) * out.scale;
            const Glyph& g = font.GetGlyph(cps[i]);
            // A glyph with nothing to draw, such as a space, still moves the pen. The layout
            // stores the glyph's address, so it must not be used after the font's glyph is gone.
            if (g.drawable) out.glyphs.push_back({&g, glm::vec2(x, baseline)});
            x += g.advance * out.scale;
        }
        baseline -= lineHeight;
    }
    return out;
}

// Uses the same BreakLines as Build, so both find the same lines when given the same width and
// font size.
glm::vec2 TextLayout::Measure(Font& font, std::string_view text, float fontSize, float wrapWidth, float lineSpacing) {
    const float scale = fontSize / Font::kBaseSize;
    const std::vector<uint32_t> cps = DecodeUtf8(text);
    const std::vector<Line> lines = BreakLines(font, cps, scale, wrapWidth);
    glm::vec2 size(0.0f);
    for (const Line& line : lines) size.x = std::max(size.x, line.width);
    size.y = font.lineHeight(fontSize) * lineSpacing * float(lines.size() - 1) +
             (font.ascent(fontSize) - font.descent(fontSize));
    return size;
}

}  // namespace engine
