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
    vao_ = instances_->MakeQuadVertexArray(corners_, 2, sizeof(BallInstance));
    return CheckGl("ball pass init");
}

BallPass::~BallPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (corners_) glDeleteBuffers(1, &corners_);
}

void BallPass::Draw(const RenderView& view, const InstanceBatch& batch, const glm::vec3& lightDir,
                    bool coverageToAlpha) {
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
    glUniform1f(program_->Uniform("uCoverageToAlpha"), coverageToAlpha ? 1.0f : 0.0f);
    glUniform1f(program_->Uniform("uMatte"), batch.matte ? 1.0f : 0.0f);
    // An opaque batch turns that alpha into its share of the samples; a transparent one blends with it.
    const bool toCoverage = coverageToAlpha && !batch.transparent;
    if (toCoverage) glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(batch.balls.size()));
    glBindVertexArray(0);
    if (toCoverage) glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
}

}  // namespace engine
