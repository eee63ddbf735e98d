// A quad is a unit square in its node's XY plane, seen from both sides. Transparent quads go back to front so
// they blend right.
#include "engine/render/MeshPass.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Shaders.h"

namespace engine {

// Routes each batch by shape: bricks go on to the brick pass, and any other shape is drawn as
// instanced quads. Both halves are built on first use and tried once, so a failed build is logged
// once and not repeated every frame. For quads, Draw fills drawn_ with view-space matrices and
// colours, uploads it to instances_ and draws through vao_, which QuadsReady has tied to that
// buffer.
bool MeshPass::BricksReady() {
    if (!bricksTried_) {
        bricksTried_ = true;
        bricksReady_ = bricks_.Init();
        if (!bricksReady_) Log::Error("renderer: the brick pass could not be built; bricks are not drawn");
    }
    return bricksReady_;
}

bool MeshPass::QuadsReady() {
    if (quadsTried_) return program_ != nullptr;
    quadsTried_ = true;
    program_ = ShaderProgram::Build("quad", shaders::kQuadVertex, shaders::kQuadFragment);
    if (!program_) {
        Log::Error("renderer: the quad pass could not be built; quads are not drawn");
        return false;
    }
    instances_ = std::make_unique<InstanceBuffer>();
    // Two triangles with the shared corners repeated, so no index buffer is needed; the 6 vertices
    // in Draw's call must match.
    const glm::vec3 corners[] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0},
                                 {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0},  {-0.5f, 0.5f, 0}};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &corners_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    // An attribute pointer remembers the buffer bound when it is set, so the instance buffer is
    // bound before the loop. Its id stays the same when Upload grows the storage, which keeps this
    // vertex array valid.
    glBindBuffer(GL_ARRAY_BUFFER, instances_->id());
    // Attributes 1 to 4 are the matrix columns and 5 is the colour: a = 5 gives offset 4 * 16 = 64
    // bytes, where DrawnQuad::color starts. A change to DrawnQuad must be followed here.
    for (GLuint a = 1; a <= 5; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(DrawnQuad),
                              reinterpret_cast<void*>(std::size_t(a - 1) * sizeof(glm::vec4)));
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return CheckGl("quad pass init");
}

MeshPass::~MeshPass() {
    // Both names stay 0 if no quad was ever drawn, and then no GL call is made here.
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (corners_) glDeleteBuffers(1, &corners_);
}

void MeshPass::Draw(const RenderView& view, const InstanceBatch& batch, const glm::vec3& lightDir) {
    if (batch.shape == MeshShape::Brick) {
        // The empty test comes first so that an empty batch does not set off the shader build.
        if (!batch.meshes.empty() && BricksReady()) bricks_.Draw(view, batch, lightDir);
        return;
    }
    if (batch.meshes.empty() || !QuadsReady()) return;
    const glm::mat4& v = view.view;
    drawn_.resize(batch.meshes.size());
    for (std::size_t i = 0; i < batch.meshes.size(); ++i) {
        const MeshInstance& m = batch.meshes[i];
        const glm::mat4 modelView = v * glm::mat4(m.model[0], m.model[1], m.model[2], m.model[3]);
        for (int c = 0; c < 4; ++c) drawn_[i].modelView[c] = modelView[c];
        drawn_[i].color = m.color;
    }
    if (batch.transparent)
        std::sort(drawn_.begin(), drawn_.end(),
                  [](const DrawnQuad& a, const DrawnQuad& b) { return a.modelView[3].z > b.modelView[3].z; });
    instances_->Upload(drawn_.data(), drawn_.size() * sizeof(DrawnQuad));
    program_->Use();
    glUniformMatrix4fv(program_->Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(view.projection));
    glUniform3fv(program_->Uniform("uLightDir"), 1, glm::value_ptr(lightDir));
    glUniform1f(program_->Uniform("uMatte"), batch.matte ? 1.0f : 0.0f);
    // Culling stays off after this draw; a pass that relies on it has to enable it itself.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(drawn_.size()));
    glBindVertexArray(0);
}

}  // namespace engine
