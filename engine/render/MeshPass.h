// Bricks (a rounded block with a stud) and flat quads, instanced: one draw per batch from a small shared mesh.
// The block's rounded edges come from the fragment shader, so a brick costs about forty triangles.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/InstanceBuffer.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    float kind;                  // 0 block, 1 stud side, 2 stud top, 3 flat quad
};

class MeshPass {
public:
    static std::vector<MeshVertex> BuildBrick(int studSegments = 10);
    static std::vector<MeshVertex> BuildQuad();

    bool Init();
    ~MeshPass();
    void Draw(const RenderView& view, const InstanceBatch& batch, const glm::vec3& lightDir);

private:
    struct Shape {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLsizei count = 0;
    };
    bool MakeShape(Shape& shape, const std::vector<MeshVertex>& vertices);

    std::unique_ptr<ShaderProgram> program_;
    std::unique_ptr<InstanceBuffer> instances_;
    Shape brick_, quad_;
    std::vector<MeshInstance> sorted_;
};

}  // namespace engine
