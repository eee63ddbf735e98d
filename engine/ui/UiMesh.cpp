// Batches are split only when the texture or the clip changes, so a screen of panels and labels in one font
// costs a handful of draws.
#include "engine/ui/UiMesh.h"

#include "engine/ui/HashBytes.h"

#include <algorithm>
#include <cstring>

namespace engine {

// The pending texture and clip are reset as well, or the first shape of the next frame would
// inherit them.
void UiMesh::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    texture_.clear();
    clipped_ = false;
    clip_ = {};
}

// Only remembered here. The batch is opened by the next Current(), so switching away and back
// without drawing anything splits nothing.
void UiMesh::SetTexture(const std::string& texture) { texture_ = texture; }

void UiMesh::SetClip(bool clipped, const Rect& clip) {
    clipped_ = clipped;
    clip_ = clip;
}

// Call this before adding indices, as a new batch records the present index count as its start.
// The reference points into batches_ and lasts only until another batch is pushed. Clip rectangles
// are compared only when clipping is on, so a stale one cannot split a batch.
UiBatch& UiMesh::Current() {
    if (batches_.empty() || batches_.back().texture != texture_ || batches_.back().clipped != clipped_ ||
        (clipped_ && !(batches_.back().clip == clip_))) {
        UiBatch b;
        b.texture = texture_;
        b.clipped = clipped_;
        b.clip = clip_;
        b.firstIndex = static_cast<uint32_t>(indices_.size());
        batches_.push_back(b);
    }
    return batches_.back();
}

glm::u8vec4 UiMesh::ToBytes(const glm::vec4& color) {
    // Adding 0.5 turns the truncation of the conversion into rounding: 0.25 becomes 64.25, then
    // 64. Full intensity gives 255.5, which still truncates to 255.
    const glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(c);
}

UiVertex UiMesh::MakeVertex(glm::vec2 p, glm::vec2 local, glm::vec2 uv, glm::u8vec4 color, UiFill fill,
                            const UiShape& shape) {
    // Filled by position, so this list must follow the field order of UiVertex.
    return {p, uv, color, local, shape.halfSize, shape.radius, shape.border, float(fill), shape.softness};
}

void UiMesh::AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&locals)[4], const glm::vec2 (&uvs)[4],
                     glm::u8vec4 color, UiFill fill, const UiShape& shape) {
    const glm::u8vec4 colors[4] = {color, color, color, color};
    AddQuad(corners, locals, uvs, colors, fill, shape);
}

void UiMesh::AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&locals)[4], const glm::vec2 (&uvs)[4],
                     const glm::u8vec4 (&colors)[4], UiFill fill, const UiShape& shape) {
    UiBatch& batch = Current();
    // Indices count from the start of the whole vertex list, not from the batch, hence the offset.
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back(MakeVertex(corners[i], locals[i], uvs[i], colors[i], fill, shape));
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    batch.indexCount += 6;
}

void UiMesh::AddFan(const std::vector<glm::vec2>& points, const std::vector<glm::vec2>& locals,
                    const std::vector<glm::vec2>& uvs, glm::u8vec4 color, UiFill fill, const UiShape& shape) {
    // Leaving before Current() avoids opening an empty batch, and the unsigned size() - 2 below
    // cannot wrap round.
    if (points.size() < 3) return;
    UiBatch& batch = Current();
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        vertices_.push_back(MakeVertex(points[i], i < locals.size() ? locals[i] : glm::vec2(0.0f),
                                       i < uvs.size() ? uvs[i] : glm::vec2(0.0f), color, fill, shape));
    // Every triangle shares point 0: five points give 3 triangles, 9 indices.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
    batch.indexCount += static_cast<uint32_t>((points.size() - 2) * 3);
}

// `other` must be a different mesh, since its vertices are read while this one's list grows. The
// texture and clip members are borrowed to let Current() choose batches, so the first appended
// batch may merge with the last one here.
void UiMesh::Append(const UiMesh& other, glm::vec2 pivot, float scale, float alpha) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    const std::string texture = texture_;
    const bool clipped = clipped_;
    const Rect clip = clip_;
    const auto fade = [alpha](glm::u8vec4 c) {
        c.a = static_cast<uint8_t>(std::clamp(float(c.a) * alpha + 0.5f, 0.0f, 255.0f));
        return c;
    };
    // Only position and colour change. The local point and half size keep their old units, so the
    // distance function still describes the full-size shape. With pivot 100 and scale 0.9, an x of
    // 200 moves to 190.
    for (UiVertex v : other.vertices_) {
        v.position = pivot + (v.position - pivot) * scale;
        v.color = fade(v.color);
        vertices_.push_back(v);
    }
    for (const UiBatch& from : other.batches_) {
        texture_ = from.texture;
        clipped_ = from.clipped;
        // The clip shrinks about the same pivot as the vertices, so it keeps cutting the picture
        // in the same place.
        clip_ = from.clipped ? Rect::FromMinMax(pivot + (from.clip.min - pivot) * scale,
                                                pivot + (from.clip.min + from.clip.size - pivot) * scale)
                             : Rect{};
        UiBatch& batch = Current();
        // The stored index is relative to the other mesh's vertices; `base` shifts it to where
        // they were copied.
        for (uint32_t i = 0; i < from.indexCount; ++i) indices_.push_back(base + other.indices_[from.firstIndex + i]);
        batch.indexCount += from.indexCount;
    }
    texture_ = texture;   // what follows is drawn as it would have been without the appended mesh
    clipped_ = clipped;
    clip_ = clip;
}

uint64_t UiMesh::Digest() const {
    uint64_t h = kHashSeed;
    // Hashes raw bytes, which works because UiVertex is made of four-byte pieces without padding;
    // padding bytes could differ between equal vertices.
    if (!vertices_.empty()) h = HashBytes(h, vertices_.data(), vertices_.size() * sizeof(UiVertex));
    for (const UiBatch& b : batches_) {
        h = HashBytes(h, b.texture.data(), b.texture.size());
        h = HashBytes(h, &b.indexCount, sizeof b.indexCount);
        h = HashBytes(h, &b.clip, sizeof b.clip);
    }
    return h;
}

}  // namespace engine
