// GL textures by key: the font atlases (each glyph uploaded once, after it was placed) and sprites loaded
// from content/ by resource path. A sprite lives while it is drawn: one no frame has asked for in
// kKeepFrames drawn frames is released, and loaded again when it is next shown, so a long list of pictures
// holds only those in and near its view. Pixels are decoded straight into the upload and not kept. A sprite
// that cannot be loaded is logged once and drawn as a plain white picture.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Gl.h"

namespace engine {

class Resources;
struct DecodedSprite;  // a picture read from its file with its smaller levels

class TextureCache {
public:
    static constexpr uint64_t kKeepFrames = 10;
    static constexpr std::size_t kDecodeThreads = 6;  // pictures decoded at once

    ~TextureCache();
    // The texture for a batch key ("font:Bold" or a sprite path); `resources` may be null (no sprites then).
    GLuint Get(const std::string& key, const Resources* resources);
    // Sprites first needed in the same frame (a list opening shows a dozen pictures) are read and decoded
    // side by side on worker threads, then uploaded here one after another; one alone is left to Get.
    void LoadTogether(const std::vector<std::string>& keys, const Resources* resources);
    // Loads a sprite about to be shown (a picture scrolling towards the view) and keeps it for this frame.
    void Touch(const std::string& key, const Resources* resources) { Get(key, resources); }
    // Held sprites (SpriteHolds) count as drawn in every frame; one of them not loaded yet is loaded now, so
    // that a list of them arriving together is spread over frames. Called every frame, drawn or not.
    void Keep(const std::map<std::string, int>& held, const Resources* resources);
    // The end of a drawn frame: sprites no frame asked for in the last kKeepFrames are released.
    void EndFrame();
    uint64_t fontVersions() const;           // changes whenever an atlas grew (a frame must be redrawn)
    std::size_t spritesLoaded() const;       // sprite textures held now (benchmarks, tests)

private:
    struct Entry {
        GLuint texture = 0;
        uint64_t version = 0;
        int zeroedRows = 0;                  // an atlas's rows made zero so far, from the top
        uint64_t lastUsed = 0;               // the frame that last asked for it
        bool sprite = false;                 // a texture of its own that may be released
    };
    GLuint White();
    GLuint Install(const std::string& key, Entry& entry, const DecodedSprite* sprite);  // null: not loaded
    std::map<std::string, Entry> textures_;
    GLuint white_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
