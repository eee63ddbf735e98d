// Particles as camera-facing quads in one instanced draw, blended over the scene without writing depth.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/InstanceBuffer.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class ParticlePass {
public:
    bool Init();
    ~ParticlePass();
    void Draw(const RenderView& view, const std::vector<ParticleInstance>& particles);

private:
    std::unique_ptr<ShaderProgram> program_;
    std::unique_ptr<InstanceBuffer> instances_;
    GLuint vao_ = 0;
    GLuint corners_ = 0;
};

}  // namespace engine
