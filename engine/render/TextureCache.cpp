// Atlases are single-channel (GL_R8) and get each glyph as the font draws it (no atlas on the CPU); sprites
// are RGBA with mipmaps, as they are drawn much smaller than their files. A sprite that failed to load keeps
// its entry (the white picture), so it is logged once.
// The smaller levels are filtered here rather than by glGenerateMipmap: Mesa's software driver draws each
// level through its raster threads and waits for them, 20 to 200 ms a picture on a busy machine, in the frame
// that first shows the picture; the same 2x2 box filter on the CPU takes well under a millisecond, and runs
// beside the file's decoding when several pictures come at once.
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <stb/stb_image.h>
#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Font.h"

namespace engine {

// Made on any thread.
struct DecodedSprite {
    std::vector<glm::ivec2> sizes;
    std::vector<std::vector<unsigned char>> levels;  // RGBA, level 0 first
};

namespace {

Font* FontOfKey(const std::string& key) {
    if (key == "font:Regular") return Font::Get(FontFace::Regular);
    if (key == "font:Bold") return Font::Get(FontFace::Bold);
    if (key == "font:Icons") return Font::Get(FontFace::Icons);
    return nullptr;
}

// Level 0 from the file, then each level half the one before (rounded down, at least 1) to 1x1, as GL ES
// wants a complete chain. Each texel averages its block of the level above; from an odd size some blocks
// are three texels wide, so that every texel counts.
std::optional<DecodedSprite> Decode(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) return std::nullopt;
    DecodedSprite sprite;
    sprite.sizes.push_back({w, h});
    sprite.levels.emplace_back(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(pixels);
    while (w > 1 || h > 1) {
        const std::vector<unsigned char>& above = sprite.levels.back();
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        std::vector<unsigned char> below(std::size_t(nw) * std::size_t(nh) * 4, 0);
        for (int y = 0; y < nh; ++y) {
            const int y0 = y * h / nh, y1 = std::max(y0 + 1, (y + 1) * h / nh);
            for (int x = 0; x < nw; ++x) {
                const int x0 = x * w / nw, x1 = std::max(x0 + 1, (x + 1) * w / nw);
                unsigned sum[4] = {0, 0, 0, 0};
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx)
                        for (int c = 0; c < 4; ++c)
                            sum[c] += above[(std::size_t(sy) * std::size_t(w) + std::size_t(sx)) * 4 + c];
                const unsigned n = unsigned((y1 - y0) * (x1 - x0));
                for (int c = 0; c < 4; ++c)
                    below[(std::size_t(y) * std::size_t(nw) + std::size_t(x)) * 4 + c] =
                        (unsigned char)((sum[c] + n / 2) / n);
            }
        }
        sprite.sizes.push_back({nw, nh});
        sprite.levels.push_back(std::move(below));
        w = nw;
        h = nh;
    }
    return sprite;
}

// Zeroes the bound atlas (no glyph, far outside every outline) from row `zeroed` down to the band holding
// row `below`, and returns how far it now is. An atlas fills from the top, so only the rows glyphs have
// reached are written (and held by the driver); each glyph's rectangle and the gap row under it, which a
// filtered read may touch, are zero before the glyph comes.
int ZeroAtlasRows(int zeroed, int below) {
    constexpr int kBand = 64;
    static const std::vector<uint8_t> zeros(std::size_t(Font::kAtlasSize) * kBand, 0);
    const int to = std::min(Font::kAtlasSize, (below / kBand + 1) * kBand);
    for (int y = zeroed; y < to; y += kBand)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, Font::kAtlasSize, std::min(kBand, to - y), GL_RED, GL_UNSIGNED_BYTE,
                        zeros.data());
    return std::max(zeroed, to);
}

GLuint Upload(const DecodedSprite& sprite) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The whole chain's storage at once: given level by level, the driver first makes a texture of the top
    // level alone and later copies it into a mipmapped one, holding both for a while.
    glTexStorage2D(GL_TEXTURE_2D, GLsizei(sprite.levels.size()), GL_RGBA8, sprite.sizes[0].x, sprite.sizes[0].y);
    for (std::size_t level = 0; level < sprite.levels.size(); ++level)
        glTexSubImage2D(GL_TEXTURE_2D, GLint(level), 0, 0, sprite.sizes[level].x, sprite.sizes[level].y, GL_RGBA,
                        GL_UNSIGNED_BYTE, sprite.levels[level].data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [key, entry] : textures_)
        if (entry.texture && entry.texture != white_) glDeleteTextures(1, &entry.texture);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint TextureCache::White() {
    if (white_) return white_;
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return white_;
}

GLuint TextureCache::Get(const std::string& key, const Resources* resources) {
    if (key.empty()) return White();
    Entry& entry = textures_[key];
    if (Font* font = FontOfKey(key)) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (!entry.texture) {
            glGenTextures(1, &entry.texture);
            glBindTexture(GL_TEXTURE_2D, entry.texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                         nullptr);
            entry.version = 0;
            entry.zeroedRows = 0;
        }
        if (entry.version != font->glyphsPlaced()) {
            glBindTexture(GL_TEXTURE_2D, entry.texture);
            font->DrawPlaced(std::size_t(entry.version), [&entry](const AtlasRect& r, const uint8_t* pixels) {
                entry.zeroedRows = ZeroAtlasRows(entry.zeroedRows, r.y + r.h);
                glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.w, r.h, GL_RED, GL_UNSIGNED_BYTE, pixels);
            });
            entry.version = font->glyphsPlaced();
        }
        return entry.texture;
    }
    entry.lastUsed = frame_;
    if (entry.texture) return entry.texture;
    auto file = resources ? resources->Resolve(key, {".png"}) : std::nullopt;
    const std::optional<DecodedSprite> sprite = file ? Decode(*file) : std::nullopt;
    return Install(key, entry, sprite ? &*sprite : nullptr);
}

GLuint TextureCache::Install(const std::string& key, Entry& entry, const DecodedSprite* sprite) {
    if (!sprite) {
        Log::Error("sprite '" + key + "' cannot be loaded; drawn plain");
        entry.texture = White();
        return entry.texture;
    }
    entry.texture = Upload(*sprite);
    entry.sprite = true;
    return entry.texture;
}

void TextureCache::LoadTogether(const std::vector<std::string>& keys, const Resources* resources) {
    if (!resources) return;
    std::vector<std::pair<std::string, std::filesystem::path>> files;
    for (const std::string& key : keys) {
        if (key.empty() || FontOfKey(key) || textures_.count(key)) continue;
        if (std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.first == key; })) continue;
        // A missing file is left to Get, which logs it when the sprite is drawn.
        if (auto file = resources->Resolve(key, {".png"})) files.emplace_back(key, *file);
    }
    if (files.size() < 2) return;
    for (std::size_t first = 0; first < files.size(); first += kDecodeThreads) {
        const std::size_t last = std::min(files.size(), first + kDecodeThreads);
        std::vector<std::future<std::optional<DecodedSprite>>> decoding;
        try {
            for (std::size_t i = first; i < last; ++i)
                decoding.push_back(std::async(std::launch::async, Decode, files[i].second));
        } catch (const std::system_error&) {
            // No thread to be had: what did not start is decoded by Get when drawn, as one picture is.
        }
        for (std::size_t i = 0; i < decoding.size(); ++i) {
            Entry& entry = textures_[files[first + i].first];
            entry.lastUsed = frame_;
            const std::optional<DecodedSprite> sprite = decoding[i].get();
            Install(files[first + i].first, entry, sprite ? &*sprite : nullptr);
        }
        if (decoding.size() < last - first) return;
    }
}

void TextureCache::Keep(const std::map<std::string, int>& held, const Resources* resources) {
    bool loadedOne = false;
    for (const auto& [key, holds] : held) {
        if (auto it = textures_.find(key); it != textures_.end()) {
            it->second.lastUsed = frame_;
        } else if (!loadedOne) {
            Get(key, resources);
            loadedOne = true;
        }
    }
}

void TextureCache::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        Entry& entry = it->second;
        if (entry.sprite && frame_ - entry.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &entry.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t TextureCache::spritesLoaded() const {
    std::size_t n = 0;
    for (const auto& [key, entry] : textures_) n += entry.sprite ? 1 : 0;
    return n;
}

uint64_t TextureCache::fontVersions() const {
    uint64_t v = 0;
    // A face nothing has drawn with yet is not loaded for this: the first picture needs no icon font.
    for (FontFace f : {FontFace::Regular, FontFace::Bold, FontFace::Icons})
        if (Font* font = Font::IfLoaded(f)) v = v * 1315423911ull + font->atlasVersion();
    return v;
}

}  // namespace engine
