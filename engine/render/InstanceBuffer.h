// A vertex buffer refilled every frame with instance data. Storage is allocated only when it must grow:
// reallocating every frame costs a software rasteriser fresh pages (and page faults) each time.
#pragma once
#include <cstddef>

#include "engine/render/Gl.h"

namespace engine {

class InstanceBuffer {
public:
    InstanceBuffer() { glGenBuffers(1, &buffer_); }
    ~InstanceBuffer() { glDeleteBuffers(1, &buffer_); }
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    void Upload(const void* data, std::size_t bytes) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        if (bytes > capacity_) {
            capacity_ = bytes + bytes / 2;
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
    }
    GLuint id() const { return buffer_; }

    // A vertex array for camera-facing quads: attribute 0 holds the quad's shared corners (made into
    // `cornersBuffer`), attributes 1..vec4Count read this buffer's instances, `stride` bytes each.
    GLuint MakeQuadVertexArray(GLuint& cornersBuffer, GLuint vec4Count, GLsizei stride) const {
        const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
        GLuint vao = 0;
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &cornersBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, cornersBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        for (GLuint a = 1; a <= vec4Count; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(std::size_t(a - 1) * 4 * sizeof(float)));
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        return vao;
    }

private:
    GLuint buffer_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace engine
