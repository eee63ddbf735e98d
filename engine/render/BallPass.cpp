// The quad's corners are shared by every ball; the instance stream carries centre, radius and colour.
#include "engine/render/BallPass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Shaders.h"

namespace engine {

bool BallPass::Init() {
    program_ = ShaderProgram::Build("ball", shaders::kBallVertex, shaders::kBallFragment);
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
    for (GLuint a = 1; a <= 2; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(BallInstance),
                              reinterpret_cast<void*>(std::size_t(a - 1) * sizeof(glm::vec4)));
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return CheckGl("ball pass init");
}

BallPass::~BallPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (corners_) glDeleteBuffers(1, &corners_);
}

void BallPass::Draw(const RenderView& view, const InstanceBatch& batch, const glm::vec3& lightDir) {
    if (!program_ || batch.balls.empty()) return;
    const BallInstance* data = batch.balls.data();
    if (batch.transparent) {
        sorted_ = batch.balls;
        const glm::mat4& v = view.view;
        std::sort(sorted_.begin(), sorted_.end(), [&](const BallInstance& a, const BallInstance& b) {
            return (v * glm::vec4(glm::vec3(a.centreRadius), 1.0f)).z > (v * glm::vec4(glm::vec3(b.centreRadius), 1.0f)).z;
        });
        data = sorted_.data();
    }
    instances_->Upload(data, batch.balls.size() * sizeof(BallInstance));
    program_->Use();
    glUniformMatrix4fv(program_->Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view.view));
    glUniformMatrix4fv(program_->Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(view.projection));
    glUniform3fv(program_->Uniform("uLightDir"), 1, glm::value_ptr(lightDir));
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(batch.balls.size()));
    glBindVertexArray(0);
}

}  // namespace engine
