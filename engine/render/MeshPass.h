// Bricks (a rounded block with a stud) and flat quads, instanced: one draw per batch from a small shared mesh.
// The block's rounded edges come from the fragment shader, so a brick costs about forty triangles.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/InstanceBuffer.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

// Positions only: the fragment shader works each normal out from the local position and the kind.
struct MeshVertex {
    glm::vec3 position;
    float kind;                  // 0 block, 1 stud, 2 flat quad
};

class MeshPass {
public:
    struct Geometry {
        std::vector<MeshVertex> vertices;
        std::vector<uint16_t> indices;
    };
    // Indexed, so shared corners are shaded once: a software vertex stage is the cost that counts here.
    static Geometry BuildBrick(int studSegments = 8);
    static Geometry BuildQuad();

    bool Init();
    ~MeshPass();
    void Draw(const RenderView& view, const InstanceBatch& batch, const glm::vec3& lightDir);

private:
    struct Shape {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei count = 0;
    };
    bool MakeShape(Shape& shape, const Geometry& geometry);

    // Opaque bricks with an opaque brick sitting right on top of them: their studs are inside that brick.
    void MarkCoveredStuds(const InstanceBatch& batch);

    std::unique_ptr<ShaderProgram> program_;
    std::unique_ptr<InstanceBuffer> instances_;
    Shape brick_, quad_;
    GLsizei blockIndexCount_ = 0;        // the brick's block comes first in its index buffer, its stud after
    std::vector<uint8_t> covered_;
    std::vector<uint32_t> order_;
    std::vector<MeshInstance> drawn_;
    std::unordered_map<uint64_t, uint32_t> cells_;
    std::vector<MeshInstance> sorted_;   // in drawing order, with model-view matrices
};

}  // namespace engine
