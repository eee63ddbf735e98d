// The stud is drawn as a ray-cast cylinder on a camera-facing quad: two triangles in place of a ring of
// them, a round outline at any size, and its depth written by the fragment shader. The faces write no depth
// of their own, so their draw keeps the early depth test; the studs come second, over them.
#include "engine/render/BrickPass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Shaders.h"

namespace engine {

bool BrickPass::Init() {
    faces_ = ShaderProgram::Build("brick faces", shaders::kBrickFaceVertex, shaders::kBrickFaceFragment);
    studs_ = ShaderProgram::Build("brick studs", shaders::kBrickStudVertex, shaders::kBrickStudFragment);
    if (!faces_ || !studs_) return false;
    data_ = std::make_unique<DataTexture>(kTexelsPerRow);
    vertices_ = std::make_unique<InstanceBuffer>();
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_->id());
    glEnableVertexAttribArray(0);
    glVertexAttribIPointer(0, 1, GL_UNSIGNED_INT, sizeof(uint32_t), nullptr);
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBindVertexArray(0);
    return CheckGl("brick pass init");
}

BrickPass::~BrickPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (indices_) glDeleteBuffers(1, &indices_);
}

void BrickPass::EnsureIndices(std::size_t quads) {
    if (quads <= indexedQuads_) return;
    indexedQuads_ = quads + quads / 2;
    std::vector<uint32_t> pattern;
    pattern.reserve(indexedQuads_ * 6);
    for (uint32_t q = 0; q < indexedQuads_; ++q)
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) pattern.push_back(4 * q + k);
    // The element buffer belongs to the vertex array: bound with it, it is the one refilled.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(pattern.size() * sizeof(uint32_t)), pattern.data(),
                 GL_STATIC_DRAW);
}

void BrickPass::Draw(const RenderView& view, const InstanceBatch& batch, const glm::vec3& lightDir) {
    if (!faces_ || batch.meshes.empty()) return;
    list_.Build(batch.meshes, view.view, batch.transparent);
    const std::vector<uint32_t>& quads = list_.quads();
    if (quads.empty()) return;
    vertexData_.resize(quads.size() * 4);
    for (std::size_t q = 0; q < quads.size(); ++q)
        for (std::size_t c = 0; c < 4; ++c) vertexData_[q * 4 + c] = quads[q];
    vertices_->Upload(vertexData_.data(), vertexData_.size() * sizeof(uint32_t));
    glActiveTexture(GL_TEXTURE0);
    data_->Upload(&list_.records().front().modelView[0], list_.records().size() * 5);
    glBindVertexArray(vao_);
    EnsureIndices(quads.size());
    // Which faces can be seen was settled on the CPU, where a mirrored model's turned winding does not fool it.
    glDisable(GL_CULL_FACE);
    const auto faces = GLsizei(list_.faceCount());
    const auto studs = GLsizei(quads.size()) - faces;
    for (ShaderProgram* program : {faces_.get(), studs_.get()}) {
        const bool stud = program == studs_.get();
        const GLsizei count = stud ? studs : faces;
        if (count == 0) continue;
        program->Use();
        glUniform1i(program->Uniform("uBricks"), 0);
        glUniformMatrix4fv(program->Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(view.projection));
        glUniform3fv(program->Uniform("uLightDir"), 1, glm::value_ptr(lightDir));
        const std::size_t first = stud ? std::size_t(faces) * 6 * sizeof(uint32_t) : 0;
        glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT, reinterpret_cast<const void*>(first));
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
