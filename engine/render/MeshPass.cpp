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

}  // namespace

MeshPass::Geometry MeshPass::BuildBrick(int segments) {
    Geometry g;
    // The block: eight corners. Triangles are counter-clockwise seen from outside in the left-handed view.
    for (int i = 0; i < 8; ++i)
        g.vertices.push_back({glm::vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f), 0.0f});
    const uint16_t faces[6][4] = {{1, 5, 7, 3}, {4, 0, 2, 6}, {2, 3, 7, 6}, {4, 5, 1, 0}, {5, 4, 6, 7}, {0, 1, 3, 2}};
    for (const auto& f : faces)
        for (int k : {0, 1, 2, 0, 2, 3}) g.indices.push_back(f[k]);
    if (segments < 3) return g;
    // The stud: a bottom ring and a top ring; the top ring also closes the cap.
    const float tau = 2.0f * std::numbers::pi_v<float>;
    const auto ring = static_cast<uint16_t>(g.vertices.size());
    for (int i = 0; i < segments; ++i) {
        const float a = tau * float(i) / float(segments);
        const glm::vec3 r(std::cos(a) * kStudRadius, 0.0f, std::sin(a) * kStudRadius);
        g.vertices.push_back({r + glm::vec3(0, 0.5f, 0), 1.0f});
        g.vertices.push_back({r + glm::vec3(0, kStudTop, 0), 1.0f});
    }
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % segments;
        const auto b0 = uint16_t(ring + 2 * i), t0 = uint16_t(ring + 2 * i + 1);
        const auto b1 = uint16_t(ring + 2 * j), t1 = uint16_t(ring + 2 * j + 1);
        for (uint16_t k : {b0, b1, t1, b0, t1, t0}) g.indices.push_back(k);
    }
    for (int i = 1; i + 1 < segments; ++i)
        for (int k : {0, i, i + 1}) g.indices.push_back(uint16_t(ring + 2 * k + 1));
    return g;
}

MeshPass::Geometry MeshPass::BuildQuad() {
    Geometry g;
    for (const glm::vec3& p : {glm::vec3(-0.5f, -0.5f, 0), glm::vec3(0.5f, -0.5f, 0), glm::vec3(0.5f, 0.5f, 0),
                               glm::vec3(-0.5f, 0.5f, 0)})
        g.vertices.push_back({p, 2.0f});
    g.indices = {0, 1, 2, 0, 2, 3};
    return g;
}

bool MeshPass::MakeShape(Shape& shape, const Geometry& geometry) {
    const std::vector<MeshVertex>& vertices = geometry.vertices;
    glGenVertexArrays(1, &shape.vao);
    glBindVertexArray(shape.vao);
    glGenBuffers(1, &shape.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, shape.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &shape.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(geometry.indices.size() * sizeof(uint16_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(sizeof(glm::vec3)));
    glBindBuffer(GL_ARRAY_BUFFER, instances_->id());
    for (GLuint a = 3; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void*>(std::size_t(a - 3) * sizeof(glm::vec4)));
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    shape.count = GLsizei(geometry.indices.size());
    return true;
}

void MeshPass::MarkCoveredStuds(const InstanceBatch& batch) {
    const std::size_t n = batch.meshes.size();
    covered_.assign(n, 0);
    if (batch.transparent || batch.shape != MeshShape::Brick) return;
    // Centres hashed on a grid finer than any brick; a brick is covered when another sits one brick height
    // along its own up axis (within a tenth of a brick).
    float cell = 1e30f;
    for (const MeshInstance& m : batch.meshes) cell = std::min(cell, glm::length(glm::vec3(m.model[1])));
    cell = std::max(cell * 0.5f, 1e-4f);
    const auto key = [cell](glm::vec3 p) {
        const glm::ivec3 q = glm::ivec3(glm::round(p / cell));
        return (uint64_t(uint32_t(q.x) & 0x1FFFFF) << 42) | (uint64_t(uint32_t(q.y) & 0x1FFFFF) << 21) |
               uint64_t(uint32_t(q.z) & 0x1FFFFF);
    };
    cells_.clear();
    cells_.reserve(n * 2);
    for (uint32_t i = 0; i < n; ++i) cells_.emplace(key(glm::vec3(batch.meshes[i].model[3])), i);
    for (uint32_t i = 0; i < n; ++i) {
        const MeshInstance& m = batch.meshes[i];
        const glm::vec3 above = glm::vec3(m.model[3]) + glm::vec3(m.model[1]);
        auto it = cells_.find(key(above));
        if (it == cells_.end() || it->second == i) continue;
        const MeshInstance& o = batch.meshes[it->second];
        const float tolerance = glm::length(glm::vec3(m.model[1])) * 0.1f;
        if (glm::distance(glm::vec3(o.model[3]), above) < tolerance &&
            glm::distance(glm::vec3(o.model[1]), glm::vec3(m.model[1])) < tolerance)
            covered_[i] = 1;
    }
}

bool MeshPass::Init() {
    program_ = ShaderProgram::Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment);
    if (!program_) return false;
    instances_ = std::make_unique<InstanceBuffer>();
    MakeShape(brick_, BuildBrick());
    blockIndexCount_ = 36;
    MakeShape(quad_, BuildQuad());
    return CheckGl("mesh pass init");
}

MeshPass::~MeshPass() {
    for (Shape* s : {&brick_, &quad_}) {
        if (s->vao) glDeleteVertexArrays(1, &s->vao);
        if (s->vertices) glDeleteBuffers(1, &s->vertices);
        if (s->indices) glDeleteBuffers(1, &s->indices);
    }
}

void MeshPass::Draw(const RenderView& view, const InstanceBatch& batch, const glm::vec3& lightDir) {
    if (!program_ || batch.meshes.empty()) return;
    // Transparent blocks go back to front so they blend right; opaque ones front to back, so the depth test
    // rejects hidden fragments before their shading runs. Each instance goes up with its model-view matrix.
    const glm::mat4& v = view.view;
    MarkCoveredStuds(batch);
    sorted_.resize(batch.meshes.size());
    for (std::size_t i = 0; i < batch.meshes.size(); ++i) {
        const MeshInstance& m = batch.meshes[i];
        const glm::mat4 modelView = v * glm::mat4(m.model[0], m.model[1], m.model[2], m.model[3]);
        sorted_[i] = {{modelView[0], modelView[1], modelView[2], modelView[3]}, m.color};
    }
    // Bricks whose studs show come first, so one draw of the studs covers a prefix of the instances.
    std::vector<uint32_t>& order = order_;
    order.resize(sorted_.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    const float direction = batch.transparent ? -1.0f : 1.0f;
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        if (covered_[a] != covered_[b]) return covered_[a] < covered_[b];
        return sorted_[a].model[3].z * direction < sorted_[b].model[3].z * direction;
    });
    drawn_.resize(sorted_.size());
    GLsizei withStuds = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        drawn_[i] = sorted_[order[i]];
        withStuds += covered_[order[i]] ? 0 : 1;
    }
    const MeshInstance* data = drawn_.data();
    instances_->Upload(data, batch.meshes.size() * sizeof(MeshInstance));
    program_->Use();
    glUniformMatrix4fv(program_->Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(view.projection));
    glUniform3fv(program_->Uniform("uLightDir"), 1, glm::value_ptr(lightDir));
    const bool brick = batch.shape == MeshShape::Brick;
    const Shape& shape = brick ? brick_ : quad_;
    if (brick) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    glBindVertexArray(shape.vao);
    if (brick) {
        glDrawElementsInstanced(GL_TRIANGLES, blockIndexCount_, GL_UNSIGNED_SHORT, nullptr, GLsizei(batch.meshes.size()));
        glDrawElementsInstanced(GL_TRIANGLES, shape.count - blockIndexCount_, GL_UNSIGNED_SHORT,
                                reinterpret_cast<void*>(std::size_t(blockIndexCount_) * sizeof(uint16_t)), withStuds);
    } else {
        glDrawElementsInstanced(GL_TRIANGLES, shape.count, GL_UNSIGNED_SHORT, nullptr, GLsizei(batch.meshes.size()));
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

}  // namespace engine
