// A float texture that carries per-object data to a vertex shader (texelFetch), row after row of `width`
// texels: OpenGL ES 3.0 has no storage buffers, and a uniform block is too small for thousands of objects.
// Storage grows only when it must; a frame refills it in place.
#pragma once
#include <cstddef>

#include <glm/glm.hpp>

#include "engine/render/Gl.h"

namespace engine {

class DataTexture {
public:
    explicit DataTexture(GLsizei width) : width_(width) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Float textures filter nowhere in ES 3.0; without these the texture is incomplete and reads as zero.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    ~DataTexture() { glDeleteTextures(1, &texture_); }
    DataTexture(const DataTexture&) = delete;
    DataTexture& operator=(const DataTexture&) = delete;

    // Texel i lands at (i % width, i / width). Leaves the texture bound to GL_TEXTURE_2D of the active unit.
    void Upload(const glm::vec4* texels, std::size_t count) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        const auto rows = GLsizei((count + std::size_t(width_) - 1) / std::size_t(width_));
        if (rows > rows_) {
            rows_ = rows + rows / 2;
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width_, rows_, 0, GL_RGBA, GL_FLOAT, nullptr);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        const auto full = GLsizei(count / std::size_t(width_));
        if (full > 0) glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, full, GL_RGBA, GL_FLOAT, texels);
        const auto rest = GLsizei(count % std::size_t(width_));
        if (rest > 0)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, full, rest, 1, GL_RGBA, GL_FLOAT,
                            texels + std::size_t(full) * std::size_t(width_));
    }
    GLsizei width() const { return width_; }

private:
    GLuint texture_ = 0;
    GLsizei width_;
    GLsizei rows_ = 0;
};

}  // namespace engine
