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

void BallPass::Draw(const RenderView& view, const InstanceBatch& batch, const glm::vec3& lightDir, BallEdges edges) {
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
    glUniform1f(program_->Uniform("uMatte"), batch.matte ? 1.0f : 0.0f);
    glBindVertexArray(vao_);
    const auto count = GLsizei(batch.balls.size());
    // Coverage of at least half a pixel is the ball's own when edges are hard.
    constexpr float kAny = 1e-6f, kHalf = 0.5f, kWhole = 1.0f, kAlmostWhole = 1.0f - 1e-6f;
    if (edges == BallEdges::Hard) {
        DrawInstances(count, kHalf, kWhole, false);
    } else if (batch.transparent) {
        DrawInstances(count, kAny, kWhole, true);
    } else if (edges == BallEdges::Samples) {
        glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
        DrawInstances(count, kAny, kWhole, true);
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    } else {
        // The inside first, with its depth; the rim after it, without depth, blended over what the first
        // step of every ball (and anything drawn before) left behind it. Rims meet rims only where balls touch.
        DrawInstances(count, kWhole, kWhole, false);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawInstances(count, kAny, kAlmostWhole, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
}

void BallPass::DrawInstances(GLsizei count, float keepFrom, float keepTo, bool coverageToAlpha) {
    glUniform2f(program_->Uniform("uKeepCoverage"), keepFrom, keepTo);
    glUniform1f(program_->Uniform("uCoverageToAlpha"), coverageToAlpha ? 1.0f : 0.0f);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
}

}  // namespace engine
