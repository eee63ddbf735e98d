// A TrueType font with a signed-distance glyph atlas built on demand: glyphs are placed once at a base size
// and scale cleanly to any font size, and the distance field gives outlines and soft shadows for free.
// Measuring needs no GL, so headless runs and tests lay out text exactly as drawn. The atlas has no pixels on
// the CPU: a glyph's distance field is drawn only when a texture takes it, straight into the upload.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/GlyphFieldsAhead.h"

namespace engine {

enum class FontFace { Regular, Bold, Icons };

struct Glyph {
    bool drawable = false;       // whitespace and missing glyphs advance but draw nothing
    glm::vec2 offset{0.0f};      // bitmap's bottom-left relative to the pen on the baseline, in base pixels (y up)
    glm::vec2 size{0.0f};        // bitmap size in base pixels
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    float advance = 0.0f;        // base pixels
};

// A glyph's place in the atlas, in atlas pixels (top row first).
struct AtlasRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Font {
public:
    static constexpr float kBaseSize = 48.0f;       // pixel height the atlas is rasterised at
    static constexpr int kPadding = 6;              // distance-field reach, pixels around each glyph
    static constexpr int kAtlasSize = 1024;

    // Null (logged) when the file cannot be read or is no font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string key);
    // The shared font of a face: the content folder's Fonts/ first, then the system's packages.
    static Font* Get(FontFace face);
    static Font* IfLoaded(FontFace face);   // the shared font of a face if something has needed it already
    static std::filesystem::path SystemPath(FontFace face);
    ~Font();

    const std::string& key() const { return key_; }     // the texture key of its atlas ("font:Bold")
    float ascent(float fontSize) const { return ascent_ * fontSize / kBaseSize; }
    float descent(float fontSize) const { return descent_ * fontSize / kBaseSize; }   // negative
    float lineHeight(float fontSize) const { return (ascent_ - descent_ + lineGap_) * fontSize / kBaseSize; }
    const Glyph& GetGlyph(uint32_t codepoint);
    float Kerning(uint32_t left, uint32_t right) const;             // base pixels

    // The atlas is kAtlasSize² pixels, one byte a pixel, zero where no glyph is. Its glyphs are numbered in
    // the order they were placed; a texture that holds the first `first` draws the rest with DrawPlaced:
    // `upload` gets each one's rectangle and w×h distance-field bytes (top row first), valid for the call.
    std::size_t glyphsPlaced() const { return placed_.size(); }
    void DrawPlaced(std::size_t first, const std::function<void(const AtlasRect&, const uint8_t*)>& upload) const;
    uint64_t atlasVersion() const { return placed_.size(); }      // grows when glyphs are added
    bool atlasFull() const { return full_; }
    // Starts drawing the fields of `codepoints` on helper threads (once a font; later calls are ignored), for
    // a first screen whose text is known before it can be drawn: DrawPlaced takes them as they are placed.
    void DrawAhead(const std::vector<uint32_t>& codepoints);

private:
    static constexpr std::size_t kAheadHelpers = 4;          // threads that draw fields ahead
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;   // far above any font the game ships

    Font() = default;
    Glyph Place(uint32_t codepoint);
    GlyphField DrawField(int glyphIndex) const;   // safe on several threads at once

    std::string key_;
    std::vector<unsigned char> fileData_;
    struct Info;
    std::unique_ptr<Info> info_;
    float scale_ = 1.0f;
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    struct Placed {
        int index = 0;   // the glyph's index in the font file
        AtlasRect rect;
    };
    std::vector<Placed> placed_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
    std::unique_ptr<GlyphFieldsAhead> ahead_;   // last: its helpers stop before the font data goes
};

// UTF-8 to code points; bad bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(uint32_t codepoint);

}  // namespace engine
