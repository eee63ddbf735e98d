// Bricks (a rounded block with a stud) and flat quads, instanced: one draw per batch from a small shared
// mesh. The block's rounded edges come from the fragment shader; faces against a neighbour and studs inside
// the brick above are left out, so a brick in a solid model costs a few triangles.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/BrickNeighbours.h"
#include "engine/render/InstanceBuffer.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

// Positions only: the fragment shader works each normal out from the local position, the kind and the face.
struct MeshVertex {
    glm::vec3 position;
    float kind;          // 0 block, 1 stud, 2 flat quad
    float face = -1.0f;  // the block's face (BrickNeighbours' bit order), -1 elsewhere
};

// What one drawn instance sends: its model-view matrix, colour, and the faces its neighbours hide.
struct DrawnMesh {
    glm::vec4 modelView[4];
    glm::vec4 color;
    glm::vec4 hidden;  // x: hidden-face bits; yzw: how far the block reaches towards its neighbours
};

class MeshPass {
  public:
    struct Geometry {
        std::vector<MeshVertex> vertices;
        std::vector<uint16_t> indices;
    };
    // The block has four corners per face, so a face can be dropped on its own; the stud shares its rings.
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

    std::unique_ptr<ShaderProgram> program_;
    std::unique_ptr<InstanceBuffer> instances_;
    Shape brick_, quad_;
    GLsizei blockIndexCount_ = 0;  // the brick's block comes first in its index buffer, its stud after
    BrickNeighbours neighbours_;
    std::vector<uint32_t> order_;
    std::vector<float> depth_;
    std::vector<DrawnMesh> drawn_;  // in drawing order
};

}  // namespace engine
