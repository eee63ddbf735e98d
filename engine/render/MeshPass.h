// Bricks and flat quads. Bricks go to the brick pass (visible faces and studs, no instancing); quads are
// drawn instanced, one draw per batch, from a shared mesh of four corners.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/BrickPass.h"
#include "engine/render/InstanceBuffer.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

// What one drawn quad sends: its model-view matrix and colour.
struct DrawnQuad {
    glm::vec4 modelView[4];
    glm::vec4 color;
};

class MeshPass {
  public:
    bool Init();
    ~MeshPass();
    void Draw(const RenderView& view, const InstanceBatch& batch, const glm::vec3& lightDir);

  private:
    BrickPass bricks_;
    std::unique_ptr<ShaderProgram> program_;
    std::unique_ptr<InstanceBuffer> instances_;
    GLuint vao_ = 0;
    GLuint corners_ = 0;
    std::vector<DrawnQuad> drawn_;
};

}  // namespace engine
