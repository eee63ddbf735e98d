// A vertex buffer refilled every frame with instance data: the old storage is orphaned so the driver never
// waits for the previous frame's draw.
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
        if (bytes > capacity_) capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
    }
    GLuint id() const { return buffer_; }

private:
    GLuint buffer_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace engine
