// GL textures by key: the font atlases (re-uploaded when glyphs were added) and sprites loaded from content/
// by resource path. A sprite that cannot be loaded is logged once and drawn as a plain white picture.
#pragma once
#include <map>
#include <string>

#include "engine/render/Gl.h"

namespace engine {

class Resources;

class TextureCache {
public:
    ~TextureCache();
    // The texture for a batch key ("font:Bold" or a sprite path); `resources` may be null (no sprites then).
    GLuint Get(const std::string& key, const Resources* resources);
    uint64_t fontVersions() const;           // changes whenever an atlas grew (a frame must be redrawn)

private:
    struct Entry {
        GLuint texture = 0;
        uint64_t version = 0;
    };
    GLuint White();
    std::map<std::string, Entry> textures_;
    GLuint white_ = 0;
};

}  // namespace engine
