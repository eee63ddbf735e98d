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

private:
    GLuint buffer_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace engine
