// Shares the impostor's corner layout; the instance carries position, size, colour and shape.
#include "engine/render/ParticlePass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Shaders.h"

namespace engine {

// Needs a current GL context. When the shader fails to build, program_ stays null, and Draw tests
// that before it touches instances_.
bool ParticlePass::Init() {
    program_ = ShaderProgram::Build("particle", shaders::kParticleVertex, shaders::kParticleFragment);
    if (!program_) return false;
    instances_ = std::make_unique<InstanceBuffer>();
    // Three vec4 attributes per instance, 48 bytes apart: both numbers must follow the layout of
    // ParticleInstance.
    vao_ = instances_->MakeQuadVertexArray(corners_, 3, sizeof(ParticleInstance));
    return CheckGl("particle pass init");
}

ParticlePass::~ParticlePass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (corners_) glDeleteBuffers(1, &corners_);
}

// Blending and depth writes are left as the caller set them.
void ParticlePass::Draw(const RenderView& view, const std::vector<ParticleInstance>& particles) {
    if (!program_ || particles.empty()) return;
    instances_->Upload(particles.data(), particles.size() * sizeof(ParticleInstance));
    program_->Use();
    glUniformMatrix4fv(program_->Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view.view));
    glUniformMatrix4fv(program_->Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(view.projection));
    glBindVertexArray(vao_);
    // Six vertices make the two triangles of one quad, repeated for each particle.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(particles.size()));
    glBindVertexArray(0);
}

}  // namespace engine
