// Glyphs are rasterised one at a time with stb_truetype's antialiased bitmaps and laid over the picture; a
// contact sheet needs a few hundred of them, so nothing is cached.
#include "game/tools/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include <stb/stb_truetype.h>

namespace game {

// Draws a line of text by walking its bytes with a pen: each glyph is rasterised to a coverage
// bitmap, coloured, and blended onto the picture, then the pen moves by the advance and the
// kerning to the next one. Open loads the font and is the only way to get a painter. Width does
// the same walk without drawing, and Centred uses it to shrink and centre the line, so the two
// must add up advances and kerning alike.
struct TextPainter::Font {
    // stb_truetype does not copy the font: info points into these bytes, so they must not change
    // or go away while it is used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

// Defined here because destroying the unique_ptr needs the complete Font, which the header only
// declares.
TextPainter::~TextPainter() = default;

std::unique_ptr<TextPainter> TextPainter::Open(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    auto font = std::make_unique<Font>();
    font->bytes.assign(std::istreambuf_iterator<char>(in), {});
    // The emptiness test comes first because the offset lookup reads the bytes. A file that did
    // not open ends up here too, with no bytes.
    if (font->bytes.empty() || !stbtt_InitFont(&font->info, font->bytes.data(),
                                               stbtt_GetFontOffsetForIndex(font->bytes.data(), 0))) {
        error = "cannot read the font " + file.string();
        return nullptr;
    }
    std::unique_ptr<TextPainter> painter(new TextPainter());
    // Moves only the pointer; the Font stays where it is, so info still points at valid bytes.
    painter->font_ = std::move(font);
    return painter;
}

float TextPainter::Width(const std::string& text, float pixels) const {
    const float scale = stbtt_ScaleForPixelHeight(&font_->info, pixels);
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int advance = 0, bearing = 0;
        // Each byte is taken as one code point. The cast keeps bytes from 128 up from turning
        // negative where char is signed.
        stbtt_GetCodepointHMetrics(&font_->info, (unsigned char)text[i], &advance, &bearing);
        width += advance * scale;
        if (i + 1 < text.size())
            width += scale * stbtt_GetCodepointKernAdvance(&font_->info, (unsigned char)text[i],
                                                           (unsigned char)text[i + 1]);
    }
    return width;
}

void TextPainter::Centred(RgbaImage& image, const std::string& text, float cx, float baseline, float pixels,
                          glm::u8vec4 colour, float maxWidth) const {
    // Width grows in step with the height, so one division is enough: 200 wide at 40 pixels with a
    // maxWidth of 100 gives 20 pixels. It never enlarges, and the floor of 1 avoids dividing by
    // zero for an empty text.
    if (maxWidth > 0) pixels = std::min(pixels, pixels * maxWidth / std::max(Width(text, pixels), 1.0f));
    const float scale = stbtt_ScaleForPixelHeight(&font_->info, pixels);
    float pen = cx - Width(text, pixels) / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = (unsigned char)text[i];
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // The pen's fraction goes into both the box and the bitmap call; with different values the
        // glyph might not fit its box.
        stbtt_GetCodepointBitmapBoxSubpixel(&font_->info, c, scale, scale, pen - std::floor(pen), 0, &x0, &y0,
                                            &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        // A space has no box and draws nothing, but the pen still moves on below.
        if (w > 0 && h > 0) {
            std::vector<unsigned char> coverage(std::size_t(w) * std::size_t(h));
            stbtt_MakeCodepointBitmapSubpixel(&font_->info, coverage.data(), w, h, w, scale, scale,
                                              pen - std::floor(pen), 0, c);
            RgbaImage glyph(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    glyph.Set(x, y,
                              {colour.r, colour.g, colour.b,
                               std::uint8_t(coverage[std::size_t(y) * std::size_t(w) + std::size_t(x)] *
                                            colour.a / 255)});
            // The box is relative to the pen and the baseline with y pointing down, so y0 is
            // negative for what rises above the baseline.
            image.Over(glyph, int(std::floor(pen)) + x0, int(std::lround(baseline)) + y0);
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font_->info, c, &advance, &bearing);
        pen += advance * scale;
        if (i + 1 < text.size())
            pen += scale * stbtt_GetCodepointKernAdvance(&font_->info, c, (unsigned char)text[i + 1]);
    }
}

}  // namespace game
