// The brick is a unit block ([-0.5, 0.5] on each axis) with a round stud on top reaching y = 0.68, so models
// built on a unit grid interlock their studs into the block above.
#include "engine/render/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Shaders.h"

namespace engine {
namespace {

constexpr float kStudRadius = 0.29f;
constexpr float kStudTop = 0.68f;

void Face(std::vector<MeshVertex>& out, glm::vec3 normal, glm::vec3 u, glm::vec3 v) {
    const glm::vec3 c = normal * 0.5f;
    const glm::vec3 p[4] = {c - u * 0.5f - v * 0.5f, c + u * 0.5f - v * 0.5f, c + u * 0.5f + v * 0.5f,
                            c - u * 0.5f + v * 0.5f};
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({p[i], normal, 0.0f});
}

}  // namespace

std::vector<MeshVertex> MeshPass::BuildBrick(int segments) {
    std::vector<MeshVertex> out;
    // Counter-clockwise seen from outside in a left-handed view: u x v points inwards, so the winding is
    // (normal, u, v) with u x v = -normal.
    Face(out, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    Face(out, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    Face(out, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
    Face(out, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1});
    Face(out, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0});
    Face(out, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
    const float tau = 2.0f * std::numbers::pi_v<float>;
    for (int i = 0; i < segments; ++i) {
        const float a0 = tau * float(i) / float(segments), a1 = tau * float(i + 1) / float(segments);
        const glm::vec3 n0(std::cos(a0), 0, std::sin(a0)), n1(std::cos(a1), 0, std::sin(a1));
        const glm::vec3 b0 = n0 * kStudRadius + glm::vec3(0, 0.5f, 0), b1 = n1 * kStudRadius + glm::vec3(0, 0.5f, 0);
        const glm::vec3 t0 = b0 + glm::vec3(0, kStudTop - 0.5f, 0), t1 = b1 + glm::vec3(0, kStudTop - 0.5f, 0);
        for (const auto& [p, n] : {std::pair{b0, n0}, {b1, n1}, {t1, n1}, {b0, n0}, {t1, n1}, {t0, n0}})
            out.push_back({p, n, 1.0f});
        const glm::vec3 top(0, kStudTop, 0), up(0, 1, 0);
        for (const glm::vec3& p : {top, t0, t1}) out.push_back({p, up, 2.0f});
    }
    return out;
}

std::vector<MeshVertex> MeshPass::BuildQuad() {
    std::vector<MeshVertex> out;
    const glm::vec3 n(0, 0, -1);
    const glm::vec3 p[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({p[i], n, 3.0f});
    return out;
}

bool MeshPass::MakeShape(Shape& shape, const std::vector<MeshVertex>& vertices) {
    glGenVertexArrays(1, &shape.vao);
    glBindVertexArray(shape.vao);
    glGenBuffers(1, &shape.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, shape.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(sizeof(glm::vec3)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(2 * sizeof(glm::vec3)));
    glBindBuffer(GL_ARRAY_BUFFER, instances_->id());
    for (GLuint a = 3; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void*>(std::size_t(a - 3) * sizeof(glm::vec4)));
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    shape.count = GLsizei(vertices.size());
    return true;
}

bool MeshPass::Init() {
    program_ = ShaderProgram::Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment);
    if (!program_) return false;
    instances_ = std::make_unique<InstanceBuffer>();
    MakeShape(brick_, BuildBrick());
    MakeShape(quad_, BuildQuad());
    return CheckGl("mesh pass init");
}

MeshPass::~MeshPass() {
    for (Shape* s : {&brick_, &quad_}) {
        if (s->vao) glDeleteVertexArrays(1, &s->vao);
        if (s->vertices) glDeleteBuffers(1, &s->vertices);
    }
}

void MeshPass::Draw(const RenderView& view, const InstanceBatch& batch, const glm::vec3& lightDir) {
    if (!program_ || batch.meshes.empty()) return;
    const MeshInstance* data = batch.meshes.data();
    if (batch.transparent) {
        sorted_ = batch.meshes;
        const glm::mat4& v = view.view;
        std::sort(sorted_.begin(), sorted_.end(), [&](const MeshInstance& a, const MeshInstance& b) {
            return (v * a.model[3]).z > (v * b.model[3]).z;
        });
        data = sorted_.data();
    }
    instances_->Upload(data, batch.meshes.size() * sizeof(MeshInstance));
    program_->Use();
    glUniformMatrix4fv(program_->Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view.view));
    glUniformMatrix4fv(program_->Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(view.projection));
    glUniform3fv(program_->Uniform("uLightDir"), 1, glm::value_ptr(lightDir));
    const bool brick = batch.shape == MeshShape::Brick;
    const Shape& shape = brick ? brick_ : quad_;
    if (brick) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    glBindVertexArray(shape.vao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, shape.count, GLsizei(batch.meshes.size()));
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

}  // namespace engine
