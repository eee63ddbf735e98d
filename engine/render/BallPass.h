// Balls as screen-space sphere impostors: one quad per ball, drawn in one instanced call per batch, with the
// sphere's surface, normal and depth found per pixel. A 2,000-ball model costs a few thousand vertices.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/InstanceBuffer.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class BallPass {
public:
    bool Init();                                  // false (logged) when the shader cannot be built
    ~BallPass();
    // Transparent batches are sorted back to front before drawing. `coverageToAlpha` on a multisampled
    // target: the silhouette's coverage decides the samples (opaque batches) or scales the alpha.
    void Draw(const RenderView& view, const InstanceBatch& batch, const glm::vec3& lightDir, bool coverageToAlpha);

private:
    std::unique_ptr<ShaderProgram> program_;
    std::unique_ptr<InstanceBuffer> instances_;
    GLuint vao_ = 0;
    GLuint corners_ = 0;
    std::vector<BallInstance> sorted_;
};

}  // namespace engine
