// The stud is drawn as a ray-cast cylinder on a triangle that faces the eye: one triangle in place of a ring
// of them, a round outline at any size, and its depth written by the fragment shader. The faces write no
// depth of their own, so their draw keeps the early depth test; the studs come second, over them.
#include "engine/render/BrickPass.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Shaders.h"

namespace engine {
namespace {

// A vertex array over `buffer` whose attributes are float vectors of the given sizes, packed in that order.
GLuint MakeArray(GLuint buffer, GLuint indices, GLsizei stride, std::initializer_list<GLint> sizes) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    GLuint location = 0;
    std::size_t offset = 0;
    for (GLint size : sizes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
        offset += std::size_t(size) * sizeof(float);
    }
    glBindVertexArray(0);
    return vao;
}

}  // namespace

bool BrickPass::Init() {
    faces_ = ShaderProgram::Build("brick faces", shaders::kBrickFaceVertex, shaders::kBrickFaceFragment);
    studs_ = ShaderProgram::Build("brick studs", shaders::kBrickStudVertex, shaders::kBrickStudFragment);
    if (!faces_ || !studs_) return false;
    faceVertices_ = std::make_unique<InstanceBuffer>();
    studVertices_ = std::make_unique<InstanceBuffer>();
    glGenBuffers(1, &indices_);
    static_assert(sizeof(FaceVertex) == 18 * sizeof(float) && sizeof(StudVertex) == 15 * sizeof(float));
    faceArray_ = MakeArray(faceVertices_->id(), indices_, sizeof(FaceVertex), {4, 2, 4, 4, 4});
    studArray_ = MakeArray(studVertices_->id(), 0, sizeof(StudVertex), {3, 4, 4, 4});
    return CheckGl("brick pass init");
}

BrickPass::~BrickPass() {
    for (GLuint vao : {faceArray_, studArray_})
        if (vao) glDeleteVertexArrays(1, &vao);
    if (indices_) glDeleteBuffers(1, &indices_);
}

void BrickPass::EnsureIndices(std::size_t quads) {
    if (quads <= indexedQuads_) return;
    indexedQuads_ = quads + quads / 2;
    std::vector<uint32_t> pattern;
    pattern.reserve(indexedQuads_ * 6);
    for (uint32_t q = 0; q < indexedQuads_; ++q)
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) pattern.push_back(4 * q + k);
    // Refilled through the face array, bound now, which names it as its element buffer.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(pattern.size() * sizeof(uint32_t)), pattern.data(),
                 GL_STATIC_DRAW);
}

BrickDrawList& BrickPass::ListFor(const InstanceBatch& batch) {
    for (const std::unique_ptr<List>& l : lists_)
        if (l->queue == batch.queue && l->transparent == batch.transparent && l->matte == batch.matte) return l->list;
    lists_.push_back(std::make_unique<List>(List{batch.queue, batch.transparent, batch.matte, {}}));
    return lists_.back()->list;
}

void BrickPass::Draw(const RenderView& view, const InstanceBatch& batch, const glm::vec3& lightDir) {
    if (!faces_ || batch.meshes.empty()) return;
    BrickDrawList& list = ListFor(batch);
    list.Build(batch.meshes, view.view, batch.transparent);
    vertices_.Build(list);
    const std::vector<FaceVertex>& faces = vertices_.faces();
    const std::vector<StudVertex>& studs = vertices_.studs();
    if (faces.empty() && studs.empty()) return;
    // The view ray through a pixel, at unit depth (the view looks along +Z): from gl_FragCoord through the
    // viewport and the projection back to view space.
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const glm::mat4& p = view.projection;
    const glm::vec2 size(std::max(viewport[2], 1), std::max(viewport[3], 1));
    const glm::vec2 scale(p[0][0], p[1][1]);
    const glm::vec2 origin =
        -1.0f - 2.0f * glm::vec2(viewport[0], viewport[1]) / size - glm::vec2(p[2][0], p[2][1]);
    const glm::vec4 ray(2.0f / (size * scale), origin / scale);
    // Which faces can be seen was settled on the CPU, where a mirrored model's turned winding does not fool
    // it.
    glDisable(GL_CULL_FACE);
    for (const bool stud : {false, true}) {
        const std::size_t quads = faces.size() / 4;
        if ((stud ? studs.size() : quads) == 0) continue;
        if (stud)
            studVertices_->Upload(studs.data(), studs.size() * sizeof(StudVertex));
        else
            faceVertices_->Upload(faces.data(), faces.size() * sizeof(FaceVertex));
        ShaderProgram& program = stud ? *studs_ : *faces_;
        program.Use();
        glUniformMatrix4fv(program.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(view.projection));
        glUniform3fv(program.Uniform("uLightDir"), 1, glm::value_ptr(lightDir));
        glUniform4fv(program.Uniform("uRay"), 1, glm::value_ptr(ray));
        glUniform1f(program.Uniform("uMatte"), batch.matte ? 1.0f : 0.0f);
        glBindVertexArray(stud ? studArray_ : faceArray_);
        if (stud) {
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(studs.size()));
        } else {
            EnsureIndices(quads);
            glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
        }
    }
    glBindVertexArray(0);
}

}  // namespace engine
