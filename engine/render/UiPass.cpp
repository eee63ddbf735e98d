// Buffers grow to the largest UI seen and are refilled in place, like the instance streams.
#include "engine/render/UiPass.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Shaders.h"

namespace engine {
namespace {

// Only these keys name pictures the cache may release. The empty key is its white texture and the
// font atlases stay, so Draw skips the view test for such batches.
bool IsSprite(const std::string& texture) {
    return !texture.empty() && texture.rfind("font:", 0) != 0;
}

// The box is gathered through the batch's indices, as nothing else ties vertices to a batch. With
// no indices it would come out inside out, so Draw passes over empty batches before asking.
Rect BoundsOf(const UiMesh& mesh, const UiBatch& batch) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    const auto& indices = mesh.indices();
    for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
        const glm::vec2 p = mesh.vertices()[indices[i]].position;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::FromMinMax(lo, hi);
}

// The comparisons are strict: rectangles that only share an edge, such as 0 to 100 and 100 to 200,
// do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// The share is added on each side, so 0.5 turns a height of 200 into 400 around the same centre.
Rect Grown(const Rect& r, float share) {
    const glm::vec2 by = r.size * share;
    return {r.min - by, r.size + by * 2.0f};
}

}  // namespace

bool UiPass::Init() {
    program_ = ShaderProgram::Build("ui", shaders::kUiVertex, shaders::kUiFragment);
    if (!program_) return false;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // This binding is recorded in the vertex array, so Draw gets the index buffer back with it.
    // The GL_ARRAY_BUFFER binding is not, which is why Draw binds that one again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    constexpr GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, local)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, halfSize)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, radius)));
    glBindVertexArray(0);
    return CheckGl("ui pass init");
}

UiPass::~UiPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (indices_) glDeleteBuffers(1, &indices_);
}

void UiPass::Draw(const UiMesh& mesh, glm::vec2 canvasSize, glm::ivec2 pixels, TextureCache& textures,
                  const Resources* resources) {
    if (!program_ || mesh.indices().empty()) return;
    glBindVertexArray(vao_);
    const std::size_t vbytes = mesh.vertices().size() * sizeof(UiVertex);
    const std::size_t ibytes = mesh.indices().size() * sizeof(uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    if (vbytes > vertexCapacity_) {
        // Half as much again is reserved: a need of 1000 bytes makes a store of 1500, so a
        // slightly larger mesh next time fits without a new allocation.
        vertexCapacity_ = vbytes + vbytes / 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vbytes), mesh.vertices().data());
    if (ibytes > indexCapacity_) {
        indexCapacity_ = ibytes + ibytes / 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), mesh.indices().data());

    program_->Use();
    glUniform2f(program_->Uniform("uCanvasSize"), canvasSize.x, canvasSize.y);
    glUniform1i(program_->Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    // Pixels per canvas unit: 800 pixels over a canvas 400 wide give 2. The lower bound of 1
    // avoids a division by zero.
    const glm::vec2 scale = glm::vec2(pixels) / glm::max(canvasSize, glm::vec2(1.0f));
    // The pictures this frame draws or loads ahead, so that those it meets first are read together.
    std::vector<std::string> sprites;
    // The test lets through the same pictures the draw loop will ask for. A key may come up twice;
    // LoadTogether drops repeats.
    for (const UiBatch& batch : mesh.batches())
        if (batch.indexCount > 0 && IsSprite(batch.texture) &&
            (!batch.clipped || Overlaps(BoundsOf(mesh, batch), Grown(batch.clip, 0.5f))))
            sprites.push_back(batch.texture);
    // Must run before the draw loop, where Get would decode each new picture alone on this thread.
    textures.LoadTogether(sprites, resources);
    for (const UiBatch& batch : mesh.batches()) {
        if (batch.indexCount == 0) continue;
        if (batch.clipped && IsSprite(batch.texture)) {
            // A picture scrolled out of its view is not drawn; one within half a view of it is loaded
            // ahead, so that scrolling shows it without a stall; the rest are left to be released.
            const Rect bounds = BoundsOf(mesh, batch);
            if (!Overlaps(bounds, batch.clip)) {
                if (Overlaps(bounds, Grown(batch.clip, 0.5f))) textures.Touch(batch.texture, resources);
                continue;
            }
        }
        // Bound after Get returns, since an upload in Get, or in Touch above, leaves its own
        // texture bound.
        glBindTexture(GL_TEXTURE_2D, textures.Get(batch.texture, resources));
        if (batch.clipped) {
            // Rounded outwards so that partly covered edge pixels stay: at scale 1.5 a clip from 3
            // to 7 becomes 4.5 to 10.5, then 4 to 11.
            const glm::vec2 lo = glm::floor(batch.clip.min * scale), hi = glm::ceil(batch.clip.max() * scale);
            glEnable(GL_SCISSOR_TEST);
            // glScissor rejects negative sizes, so an inside-out clip is turned into an empty one.
            glScissor(GLint(lo.x), GLint(lo.y), GLsizei(std::max(0.0f, hi.x - lo.x)), GLsizei(std::max(0.0f, hi.y - lo.y)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(std::size_t(batch.firstIndex) * sizeof(uint32_t)));
    }
    // A scissor left on would also cut later draws and glClear.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace engine
