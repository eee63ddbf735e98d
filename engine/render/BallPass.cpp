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
    // Blended edges need what lies behind a ball drawn before it: back to front.
    if (batch.transparent || edges == BallEdges::Blended) data = SortedBackToFront(view.view, batch.balls);
    instances_->Upload(data, batch.balls.size() * sizeof(BallInstance));
    program_->Use();
    glUniformMatrix4fv(program_->Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view.view));
    glUniformMatrix4fv(program_->Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(view.projection));
    glUniform3fv(program_->Uniform("uLightDir"), 1, glm::value_ptr(lightDir));
    glUniform1f(program_->Uniform("uMatte"), batch.matte ? 1.0f : 0.0f);
    glBindVertexArray(vao_);
    const auto count = GLsizei(batch.balls.size());
    // Coverage of at least half a pixel is the ball's own when edges are hard.
    constexpr float kAny = 1e-6f, kHalf = 0.5f, kWhole = 1.0f;
    if (edges == BallEdges::Hard) {
        DrawInstances(count, kHalf, kWhole, false);
    } else if (batch.transparent) {
        DrawInstances(count, kAny, kWhole, true);
    } else if (edges == BallEdges::Samples) {
        glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
        DrawInstances(count, kAny, kWhole, true);
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    } else {
        // Sorted, each ball's rim blends over the balls behind it, drawn already; the rim keeps its depth, so
        // nothing behind it drawn later shows through.
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        DrawInstances(count, kAny, kWhole, true);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
}

const BallInstance* BallPass::SortedBackToFront(const glm::mat4& view, const std::vector<BallInstance>& balls) {
    // The depth of each centre once, rather than twice per comparison.
    const glm::vec4 depthRow(view[0][2], view[1][2], view[2][2], view[3][2]);
    order_.resize(balls.size());
    for (std::size_t i = 0; i < balls.size(); ++i)
        order_[i] = {glm::dot(depthRow, glm::vec4(glm::vec3(balls[i].centreRadius), 1.0f)), uint32_t(i)};
    std::sort(order_.begin(), order_.end(), [](const DepthKey& a, const DepthKey& b) { return a.z > b.z; });
    sorted_.resize(balls.size());
    for (std::size_t i = 0; i < balls.size(); ++i) sorted_[i] = balls[order_[i].index];
    return sorted_.data();
}

void BallPass::DrawInstances(GLsizei count, float keepFrom, float keepTo, bool coverageToAlpha) {
    glUniform2f(program_->Uniform("uKeepCoverage"), keepFrom, keepTo);
    glUniform1f(program_->Uniform("uCoverageToAlpha"), coverageToAlpha ? 1.0f : 0.0f);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
}

}  // namespace engine
