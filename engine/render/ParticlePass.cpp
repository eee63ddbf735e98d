// Shares the impostor's corner layout; the instance carries position, size, colour and shape.
#include "engine/render/ParticlePass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Shaders.h"

namespace engine {

bool ParticlePass::Init() {
    program_ = ShaderProgram::Build("particle", shaders::kParticleVertex, shaders::kParticleFragment);
    if (!program_) return false;
    instances_ = std::make_unique<InstanceBuffer>();
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &corners_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instances_->id());
    for (GLuint a = 1; a <= 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<void*>(std::size_t(a - 1) * sizeof(glm::vec4)));
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return CheckGl("particle pass init");
}

ParticlePass::~ParticlePass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (corners_) glDeleteBuffers(1, &corners_);
}

void ParticlePass::Draw(const RenderView& view, const std::vector<ParticleInstance>& particles) {
    if (!program_ || particles.empty()) return;
    instances_->Upload(particles.data(), particles.size() * sizeof(ParticleInstance));
    program_->Use();
    glUniformMatrix4fv(program_->Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view.view));
    glUniformMatrix4fv(program_->Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(view.projection));
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(particles.size()));
    glBindVertexArray(0);
}

}  // namespace engine
