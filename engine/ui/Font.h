// A TrueType font with a signed-distance glyph atlas built on demand: glyphs are rasterised once at a base
// size and scale cleanly to any font size, and the distance field gives outlines and soft shadows for free.
// Measuring needs no GL, so headless runs and tests lay out text exactly as drawn.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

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

    const std::vector<uint8_t>& atlas() const { return atlas_; }   // kAtlasSize², one byte a pixel
    uint64_t atlasVersion() const { return atlasVersion_; }       // grows when glyphs are added
    bool atlasFull() const { return full_; }

private:
    Font() = default;
    Glyph Rasterise(uint32_t codepoint);

    std::string key_;
    std::vector<unsigned char> fileData_;
    struct Info;
    std::unique_ptr<Info> info_;
    float scale_ = 1.0f;
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::vector<uint8_t> atlas_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
    uint64_t atlasVersion_ = 0;
};

// UTF-8 to code points; bad bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(uint32_t codepoint);

}  // namespace engine
