// Bricks and flat quads. Bricks go to the brick pass (visible faces and studs, no instancing); quads are
// drawn instanced, one draw per batch, from a shared mesh of four corners. Each half builds its shaders the
// first time it has something to draw: a game of ball models never compiles the brick programs.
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
    bool Init() { return true; }   // nothing is built before it is needed
    ~MeshPass();
    void Draw(const RenderView& view, const InstanceBatch& batch, const glm::vec3& lightDir);

  private:
    bool QuadsReady();             // builds the quads' program on first use; false (logged) when it cannot
    bool BricksReady();

    BrickPass bricks_;
    bool bricksTried_ = false, bricksReady_ = false;
    bool quadsTried_ = false;
    std::unique_ptr<ShaderProgram> program_;
    std::unique_ptr<InstanceBuffer> instances_;
    GLuint vao_ = 0;
    GLuint corners_ = 0;
    std::vector<DrawnQuad> drawn_;
};

}  // namespace engine
