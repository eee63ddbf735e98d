// Atlases are single-channel (GL_R8) and get each glyph as the font draws it (no atlas on the CPU); sprites
// are RGBA with mipmaps, as they are drawn much smaller than their files. A sprite that failed to load keeps
// its entry (the white picture), so it is logged once.
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <vector>

#include <stb/stb_image.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Font.h"

namespace engine {
namespace {

Font* FontOfKey(const std::string& key) {
    if (key == "font:Regular") return Font::Get(FontFace::Regular);
    if (key == "font:Bold") return Font::Get(FontFace::Bold);
    if (key == "font:Icons") return Font::Get(FontFace::Icons);
    return nullptr;
}

// Gives the bound texture an atlas's storage, all zero (no glyph, far outside every outline), in bands so
// that no atlas-sized buffer is ever made on the CPU.
void ClearAtlas() {
    constexpr int kBand = 64;
    const std::vector<uint8_t> zeros(std::size_t(Font::kAtlasSize) * kBand, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    for (int y = 0; y < Font::kAtlasSize; y += kBand)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, Font::kAtlasSize, std::min(kBand, Font::kAtlasSize - y), GL_RED,
                        GL_UNSIGNED_BYTE, zeros.data());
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
            ClearAtlas();
            entry.version = 0;
        }
        if (entry.version != font->glyphsPlaced()) {
            glBindTexture(GL_TEXTURE_2D, entry.texture);
            font->DrawPlaced(std::size_t(entry.version), [](const AtlasRect& r, const uint8_t* pixels) {
                glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.w, r.h, GL_RED, GL_UNSIGNED_BYTE, pixels);
            });
            entry.version = font->glyphsPlaced();
        }
        return entry.texture;
    }
    entry.lastUsed = frame_;
    if (entry.texture) return entry.texture;
    entry.texture = White();
    auto file = resources ? resources->Resolve(key, {".png"}) : std::nullopt;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = file ? stbi_load(file->string().c_str(), &w, &h, &channels, 4) : nullptr;
    if (!pixels) {
        Log::Error("sprite '" + key + "' cannot be loaded; drawn plain");
        return entry.texture;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.texture = texture;
    entry.sprite = true;
    return texture;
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
    for (FontFace f : {FontFace::Regular, FontFace::Bold, FontFace::Icons})
        if (Font* font = Font::Get(f)) v = v * 1315423911ull + font->atlasVersion();
    return v;
}

}  // namespace engine
