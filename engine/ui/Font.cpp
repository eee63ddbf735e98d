// Glyphs are packed on shelves in one atlas per font; a full atlas logs once and draws further new glyphs as
// blanks rather than failing the frame. A glyph's box is stb's own for its distance field (the bitmap box
// grown by the padding), so placing needs no rasterising and the field drawn later fits its place exactly.
#include "engine/ui/Font.h"

#include <cstdlib>
#include <system_error>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>

#include <stb/stb_truetype.h>

#include "engine/core/Log.h"

namespace engine {

struct Font::Info {
    stbtt_fontinfo info;
};

namespace {

uint32_t BigEndian(const std::vector<unsigned char>& data, std::size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | data[at + std::size_t(i)];
    return value;
}

// stb reads a font without checking where it reads: a file that is no font, or whose table directory points
// past its end, is refused before stb sees it. (What the tables themselves hold is still trusted.)
bool TableDirectoryFits(const std::vector<unsigned char>& data) {
    if (data.size() < 12) return false;
    const uint32_t version = BigEndian(data, 0, 4);
    if (version != 0x00010000u && version != 0x74727565u /* true */ && version != 0x4F54544Fu /* OTTO */)
        return false;   // collections and type 1 fonts are not read
    const std::size_t tables = BigEndian(data, 4, 2);
    if (12 + 16 * tables > data.size()) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        const uint64_t offset = BigEndian(data, 12 + 16 * i + 8, 4);
        const uint64_t length = BigEndian(data, 12 + 16 * i + 12, 4);
        if (offset + length > data.size()) return false;
    }
    return true;
}

}  // namespace

Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string key) {
    // Read in one piece: a character at a time took a millisecond or two of the window's opening. Only a
    // regular file of a font's size is read (a folder or a device of that name is refused, not sized).
    std::error_code ec;
    const bool regular = std::filesystem::is_regular_file(file, ec);
    const std::uintmax_t size = regular ? std::filesystem::file_size(file, ec) : 0;
    std::ifstream in(file, std::ios::binary);
    if (!regular || ec || size > kMaxFileBytes || !in) {
        Log::Error("font: cannot read " + file.string());
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->fileData_.resize(std::size_t(size));
    if (!in.read(reinterpret_cast<char*>(font->fileData_.data()), std::streamsize(size))) {
        Log::Error("font: cannot read " + file.string());
        return nullptr;
    }
    font->info_ = std::make_unique<Info>();
    const unsigned char* data = font->fileData_.data();
    if (!TableDirectoryFits(font->fileData_) ||
        !stbtt_InitFont(&font->info_->info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        Log::Error("font: " + file.string() + " is not a TrueType font");
        return nullptr;
    }
    font->key_ = std::move(key);
    font->scale_ = stbtt_ScaleForPixelHeight(&font->info_->info, kBaseSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->info_->info, &ascent, &descent, &gap);
    font->ascent_ = float(ascent) * font->scale_;
    font->descent_ = float(descent) * font->scale_;
    font->lineGap_ = float(gap) * font->scale_;
    return font;
}

std::filesystem::path Font::SystemPath(FontFace face) {
    switch (face) {
        case FontFace::Regular: return "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
        case FontFace::Bold: return "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
        case FontFace::Icons:
            return "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf";
    }
    return {};
}

namespace {

std::map<FontFace, std::unique_ptr<Font>>& LoadedFonts() {
    static std::map<FontFace, std::unique_ptr<Font>> fonts;
    return fonts;
}

}  // namespace

Font* Font::IfLoaded(FontFace face) {
    auto& fonts = LoadedFonts();
    auto it = fonts.find(face);
    return it == fonts.end() ? nullptr : it->second.get();
}

Font* Font::Get(FontFace face) {
    static std::map<FontFace, bool> tried;
    auto& fonts = LoadedFonts();
    auto it = fonts.find(face);
    if (it != fonts.end()) return it->second.get();
    if (tried[face]) return nullptr;
    tried[face] = true;
    const char* name = face == FontFace::Regular ? "Regular" : face == FontFace::Bold ? "Bold" : "Icons";
    const std::string key = std::string("font:") + name;
    std::unique_ptr<Font> font;
    if (const char* dir = std::getenv("MOSAIC_CONTENT_DIR")) {
        const auto own = std::filesystem::path(dir) / "Fonts" / (std::string(name) + ".ttf");
        std::error_code ec;
        if (std::filesystem::exists(own, ec)) {
            font = Load(own, key);
            if (!font)
                Log::Error(std::string("font: the content's ") + name + " face is no font; the system's is drawn");
        }
    }
    if (!font) font = Load(SystemPath(face), key);
    Font* raw = font.get();
    if (font) fonts[face] = std::move(font);
    return raw;
}

const Glyph& Font::GetGlyph(uint32_t codepoint) {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    return glyphs_.emplace(codepoint, Place(codepoint)).first->second;
}

Glyph Font::Place(uint32_t codepoint) {
    Glyph g;
    stbtt_fontinfo& info = info_->info;
    const int index = stbtt_FindGlyphIndex(&info, int(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    g.advance = float(advance) * scale_;
    if (index == 0 && codepoint != ' ') {
        // A missing glyph: fall back to the question mark's advance so layout stays readable.
        if (codepoint != '?') return Glyph{false, {}, {}, {}, {}, GetGlyph('?').advance};
    }
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&info, index, scale_, scale_, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
    if (x0 == x1 || y0 == y1) return g;   // whitespace
    const int w = x1 - x0 + 2 * kPadding, h = y1 - y0 + 2 * kPadding;
    const int xoff = x0 - kPadding, yoff = y0 - kPadding;
    if (shelfX_ + w + 1 > kAtlasSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (w + 1 > kAtlasSize || shelfY_ + h + 1 > kAtlasSize) {
        if (!full_) Log::Error("font: the glyph atlas of " + key_ + " is full; new glyphs are left blank");
        full_ = true;
        return g;
    }
    placed_.push_back({index, {shelfX_, shelfY_, w, h}});
    g.drawable = true;
    g.size = glm::vec2(float(w), float(h));
    // stb's offsets are y-down from the baseline to the bitmap's top-left.
    g.offset = glm::vec2(float(xoff), -float(yoff + h));
    // The atlas is stored top row first; uv y grows downwards in it.
    g.uvMin = glm::vec2(float(shelfX_), float(shelfY_ + h)) / float(kAtlasSize);
    g.uvMax = glm::vec2(float(shelfX_ + w), float(shelfY_)) / float(kAtlasSize);
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return g;
}

void Font::DrawAhead(const std::vector<uint32_t>& codepoints) {
    if (ahead_) return;
    std::vector<int> indices;
    for (uint32_t cp : codepoints)
        if (const int index = stbtt_FindGlyphIndex(&info_->info, int(cp)); index != 0)
            indices.push_back(index);
    ahead_ = std::make_unique<GlyphFieldsAhead>(
        indices, [this](int index) { return DrawField(index); }, kAheadHelpers);
}

GlyphField Font::DrawField(int glyphIndex) const {
    GlyphField field;
    unsigned char* sdf = stbtt_GetGlyphSDF(&info_->info, scale_, glyphIndex, kPadding, 128, 128.0f / float(kPadding),
                                           &field.w, &field.h, nullptr, nullptr);
    if (!sdf) return {};
    field.pixels.assign(sdf, sdf + std::size_t(field.w) * std::size_t(field.h));
    stbtt_FreeSDF(sdf, nullptr);
    return field;
}

void Font::DrawPlaced(std::size_t first, const std::function<void(const AtlasRect&, const uint8_t*)>& upload) const {
    for (std::size_t i = first; i < placed_.size(); ++i) {
        const Placed& p = placed_[i];
        std::optional<GlyphField> ready = ahead_ ? ahead_->Take(p.index) : std::nullopt;
        const GlyphField field = ready ? std::move(*ready) : DrawField(p.index);
        if (field.pixels.empty()) continue;
        // stb sizes the field by the very box the glyph was placed by; one of another size would spill into
        // its neighbours, so it is not drawn.
        if (field.w == p.rect.w && field.h == p.rect.h) upload(p.rect, field.pixels.data());
        else Log::Error("font: a glyph of " + key_ + " drew at another size than it was placed; left blank");
    }
}

float Font::Kerning(uint32_t left, uint32_t right) const {
    return float(stbtt_GetCodepointKernAdvance(&info_->info, int(left), int(right))) * scale_;
}

std::vector<uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + std::size_t(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

std::string EncodeUtf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | (cp >> 18));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

}  // namespace engine
