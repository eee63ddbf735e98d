// Glyphs are packed on shelves in one atlas per font; a full atlas logs once and draws further new glyphs as
// blanks rather than failing the frame.
#include "engine/ui/Font.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_set>

#include <stb/stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/ui/HashBytes.h"

namespace engine {

struct Font::Info {
    stbtt_fontinfo info;
};

namespace {

std::map<std::string, std::span<const uint8_t>>& BakedBlobs() {
    static std::map<std::string, std::span<const uint8_t>> blobs;
    return blobs;
}

// The baked form: a header naming the font file (its size and digest) and the atlas geometry it was drawn
// for, the glyphs, then the atlas rows in use.
constexpr uint32_t kBakedMagic = 0x3142474D;   // "MGB1"
constexpr uint32_t kBakedVersion = 1;
constexpr std::size_t kGlyphFloats = 9;

struct BakedHeader {
    uint32_t magic, version;
    uint64_t fontDigest;
    uint64_t fontBytes;
    float baseSize;
    int32_t padding, atlasSize;
    int32_t shelfX, shelfY, shelfHeight;
    uint32_t rows, glyphCount;
    uint64_t atlasVersion;
};

struct BakedGlyph {
    uint32_t codepoint, drawable;
    float values[kGlyphFloats];   // offset, size, uvMin, uvMax, advance
};

}  // namespace

void Font::RegisterBaked(const std::string& key, std::span<const uint8_t> blob) { BakedBlobs()[key] = blob; }

std::vector<uint8_t> Font::ExportBaked() const {
    BakedHeader h{};
    h.magic = kBakedMagic;
    h.version = kBakedVersion;
    h.fontDigest = HashBytes(kHashSeed, fileData_.data(), fileData_.size());
    h.fontBytes = fileData_.size();
    h.baseSize = kBaseSize;
    h.padding = kPadding;
    h.atlasSize = kAtlasSize;
    h.shelfX = shelfX_;
    h.shelfY = shelfY_;
    h.shelfHeight = shelfHeight_;
    h.rows = uint32_t(std::min(kAtlasSize, shelfY_ + shelfHeight_ + 1));
    h.glyphCount = uint32_t(glyphs_.size());
    h.atlasVersion = atlasVersion_;
    std::vector<uint8_t> out(sizeof h);
    std::memcpy(out.data(), &h, sizeof h);
    std::map<uint32_t, Glyph> ordered(glyphs_.begin(), glyphs_.end());   // the same bytes every build
    for (const auto& [cp, g] : ordered) {
        const BakedGlyph b{cp, g.drawable ? 1u : 0u,
                           {g.offset.x, g.offset.y, g.size.x, g.size.y, g.uvMin.x, g.uvMin.y, g.uvMax.x, g.uvMax.y,
                            g.advance}};
        const auto* bytes = reinterpret_cast<const uint8_t*>(&b);
        out.insert(out.end(), bytes, bytes + sizeof b);
    }
    out.insert(out.end(), atlas_.begin(), atlas_.begin() + std::ptrdiff_t(h.rows) * kAtlasSize);
    return out;
}

bool Font::ImportBaked(std::span<const uint8_t> blob) {
    BakedHeader h{};
    if (blob.size() < sizeof h) return false;
    std::memcpy(&h, blob.data(), sizeof h);
    const bool sameGeometry = h.magic == kBakedMagic && h.version == kBakedVersion && h.baseSize == kBaseSize &&
                              h.padding == kPadding && h.atlasSize == kAtlasSize;
    if (!sameGeometry || h.fontBytes != fileData_.size() || h.rows > uint32_t(kAtlasSize) ||
        h.shelfX < 0 || h.shelfX > kAtlasSize || h.shelfY < 0 || h.shelfHeight < 0 ||
        int64_t(h.shelfY) + h.shelfHeight > kAtlasSize)
        return false;
    const std::size_t glyphBytes = std::size_t(h.glyphCount) * sizeof(BakedGlyph);
    if (blob.size() != sizeof h + glyphBytes + std::size_t(h.rows) * kAtlasSize) return false;
    if (h.fontDigest != HashBytes(kHashSeed, fileData_.data(), fileData_.size())) return false;
    const uint8_t* at = blob.data() + sizeof h;
    for (uint32_t i = 0; i < h.glyphCount; ++i, at += sizeof(BakedGlyph)) {
        BakedGlyph b{};
        std::memcpy(&b, at, sizeof b);
        const float* v = b.values;
        glyphs_[b.codepoint] = Glyph{b.drawable != 0, {v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}, v[8]};
    }
    std::copy(at, at + std::size_t(h.rows) * kAtlasSize, atlas_.begin());
    shelfX_ = h.shelfX;
    shelfY_ = h.shelfY;
    shelfHeight_ = h.shelfHeight;
    atlasVersion_ = h.atlasVersion;
    startedBaked_ = true;
    return true;
}

Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("font: cannot read " + file.string());
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        font->fileData_.resize(std::size_t(size));
        in.read(reinterpret_cast<char*>(font->fileData_.data()), size);
        font->fileData_.resize(std::size_t(std::max<std::streamsize>(in.gcount(), 0)));
    }
    font->info_ = std::make_unique<Info>();
    const unsigned char* data = font->fileData_.data();
    if (font->fileData_.size() < 12 || !stbtt_InitFont(&font->info_->info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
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
    font->atlas_.assign(std::size_t(kAtlasSize) * kAtlasSize, 0);
    const auto& baked = BakedBlobs();
    if (auto it = baked.find(font->key_); it != baked.end() && !font->ImportBaked(it->second))
        Log::Trace("font: the glyphs drawn ahead for " + font->key_ + " are not from " + file.string() +
                   "; its glyphs are drawn as they are needed");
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

Font* Font::Get(FontFace face) {
    static std::map<FontFace, bool> tried;
    auto& fonts = LoadedFonts();
    auto it = fonts.find(face);
    if (it != fonts.end()) return it->second.get();
    if (tried[face]) return nullptr;
    tried[face] = true;
    const char* name = face == FontFace::Regular ? "Regular" : face == FontFace::Bold ? "Bold" : "Icons";
    std::filesystem::path file = SystemPath(face);
    if (const char* dir = std::getenv("MOSAIC_CONTENT_DIR")) {
        const auto own = std::filesystem::path(dir) / "Fonts" / (std::string(name) + ".ttf");
        if (std::filesystem::exists(own)) file = own;
    }
    auto font = Load(file, std::string("font:") + name);
    Font* raw = font.get();
    if (font) fonts[face] = std::move(font);
    return raw;
}

Font* Font::IfLoaded(FontFace face) {
    auto& fonts = LoadedFonts();
    auto it = fonts.find(face);
    return it == fonts.end() ? nullptr : it->second.get();
}

const Glyph& Font::GetGlyph(uint32_t codepoint) {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    return glyphs_.emplace(codepoint, Rasterise(codepoint)).first->second;
}

// One glyph's distance field, by stb alone: safe to run for several glyphs at once.
struct Font::Sdf {
    unsigned char* pixels = nullptr;   // null for whitespace
    int w = 0, h = 0, xoff = 0, yoff = 0;
    Sdf() = default;
    Sdf(const Sdf&) = delete;
    Sdf(Sdf&& other) noexcept { *this = std::move(other); }
    Sdf& operator=(Sdf&& other) noexcept {
        std::swap(pixels, other.pixels);
        w = other.w, h = other.h, xoff = other.xoff, yoff = other.yoff;
        return *this;
    }
    ~Sdf() {
        if (pixels) stbtt_FreeSDF(pixels, nullptr);
    }
};

Font::Sdf Font::RenderSdf(int index) const {
    Sdf sdf;
    sdf.pixels = stbtt_GetGlyphSDF(&info_->info, scale_, index, kPadding, 128, 128.0f / float(kPadding), &sdf.w, &sdf.h,
                                   &sdf.xoff, &sdf.yoff);
    return sdf;
}

Glyph Font::Rasterise(uint32_t codepoint) {
    stbtt_fontinfo& info = info_->info;
    const int index = stbtt_FindGlyphIndex(&info, int(codepoint));
    if (index == 0 && codepoint != ' ' && codepoint != '?') return Missing();
    return Pack(index, RenderSdf(index));
}

Glyph Font::Missing() {
    // A missing glyph: fall back to the question mark's advance so layout stays readable.
    return Glyph{false, {}, {}, {}, {}, GetGlyph('?').advance};
}

Glyph Font::Pack(int index, const Sdf& sdf) {
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->info, index, &advance, &bearing);
    g.advance = float(advance) * scale_;
    if (!sdf.pixels) return g;   // whitespace
    const int w = sdf.w, h = sdf.h;
    if (shelfX_ + w + 1 > kAtlasSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > kAtlasSize) {
        if (!full_) Log::Error("font: the glyph atlas of " + key_ + " is full; new glyphs are left blank");
        full_ = true;
        return g;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            atlas_[std::size_t(shelfY_ + y) * kAtlasSize + std::size_t(shelfX_ + x)] = sdf.pixels[y * w + x];
    g.drawable = true;
    g.size = glm::vec2(float(w), float(h));
    // stb's offsets are y-down from the baseline to the bitmap's top-left.
    g.offset = glm::vec2(float(sdf.xoff), -float(sdf.yoff + h));
    // The atlas is stored top row first; uv y grows downwards in it.
    g.uvMin = glm::vec2(float(shelfX_), float(shelfY_ + h)) / float(kAtlasSize);
    g.uvMax = glm::vec2(float(shelfX_ + w), float(shelfY_)) / float(kAtlasSize);
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    ++atlasVersion_;
    return g;
}

// The new glyphs of a text are found in the order one-by-one lookups would meet them (a missing glyph brings
// in the question mark first), their fields are computed side by side, and they are packed in that order: the
// atlas comes out byte for byte as the lookups alone would make it.
void Font::Prepare(std::span<const uint32_t> codepoints) {
    struct Wanted {
        uint32_t codepoint;
        int index;   // -1: missing, takes the question mark's advance
    };
    std::vector<Wanted> wanted;
    std::unordered_set<uint32_t> seen;
    const auto want = [&](uint32_t cp) {
        if (cp == '\n' || glyphs_.count(cp) || !seen.insert(cp).second) return;
        const int index = stbtt_FindGlyphIndex(&info_->info, int(cp));
        const bool missing = index == 0 && cp != ' ' && cp != '?';
        if (missing && !glyphs_.count('?') && seen.insert('?').second)
            wanted.push_back({'?', stbtt_FindGlyphIndex(&info_->info, '?')});
        wanted.push_back({cp, missing ? -1 : index});
    };
    for (uint32_t cp : codepoints) want(cp);
    std::vector<std::size_t> drawn;   // positions in `wanted` that need a field
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (wanted[i].index >= 0) drawn.push_back(i);
    std::vector<Sdf> fields(wanted.size());
    std::atomic<std::size_t> next{0};
    const auto render = [&] {
        for (std::size_t k = next++; k < drawn.size(); k = next++) fields[drawn[k]] = RenderSdf(wanted[drawn[k]].index);
    };
    constexpr std::size_t kGlyphsPerWorker = 6;
    const std::size_t helpers = std::min<std::size_t>(
        {kMaxHelpers, drawn.size() / kGlyphsPerWorker, std::max(1u, std::thread::hardware_concurrency()) - 1});
    std::vector<std::thread> threads;
    try {
        for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(render);
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started and this one share the rest.
    }
    render();
    for (std::thread& thread : threads) thread.join();
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const Wanted& w = wanted[i];
        glyphs_.emplace(w.codepoint, w.index < 0 ? Missing() : Pack(w.index, fields[i]));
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
