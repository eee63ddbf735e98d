// The brick is a unit block ([-0.5, 0.5] on each axis) with a round stud on top reaching y = 0.68, so models
// built on a unit grid interlock their studs into the block above.
#include "engine/render/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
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
    // The block: four corners per face, in BrickNeighbours' face order. Triangles are counter-clockwise seen
    // from outside in the left-handed view.
    const uint16_t faces[6][4] = {{1, 5, 7, 3}, {4, 0, 2, 6}, {2, 3, 7, 6},
                                  {4, 5, 1, 0}, {5, 4, 6, 7}, {0, 1, 3, 2}};
    const auto corner = [](int i) {
        return glm::vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    };
    for (int f = 0; f < 6; ++f) {
        const auto first = static_cast<uint16_t>(g.vertices.size());
        for (int k = 0; k < 4; ++k) g.vertices.push_back({corner(faces[f][k]), 0.0f, float(f)});
        for (int k : {0, 1, 2, 0, 2, 3}) g.indices.push_back(uint16_t(first + k));
    }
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
    for (const glm::vec3& p : {glm::vec3(-0.5f, -0.5f, 0), glm::vec3(0.5f, -0.5f, 0),
                               glm::vec3(0.5f, 0.5f, 0), glm::vec3(-0.5f, 0.5f, 0)})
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
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &shape.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(geometry.indices.size() * sizeof(uint16_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, kind)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, face)));
    glBindBuffer(GL_ARRAY_BUFFER, instances_->id());
    for (GLuint a = 3; a <= 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(DrawnMesh),
                              reinterpret_cast<void*>(std::size_t(a - 3) * sizeof(glm::vec4)));
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    shape.count = GLsizei(geometry.indices.size());
    return true;
}

bool MeshPass::Init() {
    program_ = ShaderProgram::Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment);
    if (!program_) return false;
    instances_ = std::make_unique<InstanceBuffer>();
    MakeShape(brick_, BuildBrick());
    blockIndexCount_ = 36;  // six faces of two triangles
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
    const bool brick = batch.shape == MeshShape::Brick;
    // Only opaque bricks hide each other's faces; through a transparent one every face shows.
    if (brick && !batch.transparent)
        neighbours_.Find(batch.meshes);
    else
        neighbours_.Find({});
    const auto hiddenOf = [&](std::size_t i) -> uint8_t {
        return i < neighbours_.bricks().size() ? neighbours_.bricks()[i].hidden : 0;
    };
    // Transparent blocks go back to front so they blend right; opaque ones front to back, so the depth test
    // rejects hidden fragments before their shading runs. Bricks whose studs show come first, so one draw of
    // the studs covers a prefix of the instances; bricks buried on every side are not sent at all.
    const glm::mat4& v = view.view;
    const float direction = batch.transparent ? -1.0f : 1.0f;
    order_.clear();
    depth_.resize(batch.meshes.size());
    for (uint32_t i = 0; i < batch.meshes.size(); ++i) {
        if (hiddenOf(i) == BrickNeighbours::kAllFaces) continue;
        const glm::vec4& c = batch.meshes[i].model[3];
        depth_[i] = (v[0].z * c.x + v[1].z * c.y + v[2].z * c.z + v[3].z) * direction;
        order_.push_back(i);
    }
    const auto studHidden = [&](uint32_t i) { return (hiddenOf(i) & BrickNeighbours::kPosY) != 0; };
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        const bool ha = studHidden(a), hb = studHidden(b);
        if (ha != hb) return hb;
        return depth_[a] < depth_[b];
    });
    drawn_.resize(order_.size());
    GLsizei withStuds = 0;
    for (std::size_t k = 0; k < order_.size(); ++k) {
        const uint32_t i = order_[k];
        const MeshInstance& m = batch.meshes[i];
        const glm::mat4 modelView = v * glm::mat4(m.model[0], m.model[1], m.model[2], m.model[3]);
        DrawnMesh& d = drawn_[k];
        for (int c = 0; c < 4; ++c) d.modelView[c] = modelView[c];
        d.color = m.color;
        const uint8_t hidden = hiddenOf(i);
        const glm::vec3 reach = hidden ? neighbours_.bricks()[i].reach : glm::vec3(0.5f);
        d.hidden = glm::vec4(float(hidden), reach);
        withStuds += studHidden(i) ? 0 : 1;
    }
    if (drawn_.empty()) return;
    instances_->Upload(drawn_.data(), drawn_.size() * sizeof(DrawnMesh));
    program_->Use();
    glUniformMatrix4fv(program_->Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(view.projection));
    glUniform3fv(program_->Uniform("uLightDir"), 1, glm::value_ptr(lightDir));
    const Shape& shape = brick ? brick_ : quad_;
    if (brick)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    glBindVertexArray(shape.vao);
    const auto count = GLsizei(drawn_.size());
    if (brick) {
        glDrawElementsInstanced(GL_TRIANGLES, blockIndexCount_, GL_UNSIGNED_SHORT, nullptr, count);
        if (withStuds > 0)
            glDrawElementsInstanced(GL_TRIANGLES, shape.count - blockIndexCount_, GL_UNSIGNED_SHORT,
                                    reinterpret_cast<void*>(std::size_t(blockIndexCount_) * sizeof(uint16_t)),
                                    withStuds);
    } else {
        glDrawElementsInstanced(GL_TRIANGLES, shape.count, GL_UNSIGNED_SHORT, nullptr, count);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

}  // namespace engine
