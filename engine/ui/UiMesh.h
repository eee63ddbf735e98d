// The UI's geometry for one frame, built on the CPU by the widgets and drawn by the renderer in as few
// batches as the textures and clip rectangles allow. Shapes (rounded panels, rings) are drawn from a distance
// function per pixel, text from a signed-distance atlas, sprites from their texture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace engine {

enum class UiFill : uint8_t { Shape = 0, Text = 1, Sprite = 2 };

struct UiVertex {
    glm::vec2 position;          // canvas units
    glm::vec2 uv;
    glm::u8vec4 color;
    glm::vec2 local;             // shapes: the point relative to the shape's centre, in canvas units
    glm::vec2 halfSize;          // shapes: half the shape's size
    float radius;                // shapes: corner radius; text: how far the glyph edge is pushed out
    float border;                // shapes: ring width (0: filled)
    float fill;                  // UiFill
    float softness;              // edge softness in canvas units (anti-aliasing, shadows)
};

struct UiBatch {
    std::string texture;         // "" for shapes, a font atlas key or a sprite's resource path
    bool clipped = false;
    Rect clip;                   // canvas units
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// The shape parameters of a quad or fan: the size of the shape its distance function describes and its look.
// Each corner also carries its place relative to the shape's centre (`locals`), in the shape's own axes.
struct UiShape {
    glm::vec2 halfSize{0.0f};
    float radius = 0.0f;
    float border = 0.0f;
    float softness = 1.0f;
};

class UiMesh {
public:
    void Clear();
    void SetTexture(const std::string& texture);     // starts a new batch when it changes
    void SetClip(bool clipped, const Rect& clip = {});
    // Corners in order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&locals)[4], const glm::vec2 (&uvs)[4],
                 glm::u8vec4 color, UiFill fill, const UiShape& shape);
    // The same with a colour per corner (gradients).
    void AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&locals)[4], const glm::vec2 (&uvs)[4],
                 const glm::u8vec4 (&colors)[4], UiFill fill, const UiShape& shape);
    // A convex polygon as a fan from its first point (radial fills).
    void AddFan(const std::vector<glm::vec2>& points, const std::vector<glm::vec2>& locals,
                const std::vector<glm::vec2>& uvs, glm::u8vec4 color, UiFill fill, const UiShape& shape);

    // Another mesh drawn on top of this one, scaled by `scale` about `pivot` (canvas units) and faded by
    // `alpha`: shapes keep their own distance functions, so a shrunk panel stays a crisp panel.
    void Append(const UiMesh& other, glm::vec2 pivot, float scale, float alpha);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    // A digest of everything drawn: two frames with the same digest draw the same picture.
    uint64_t Digest() const;

    static glm::u8vec4 ToBytes(const glm::vec4& color);

private:
    UiBatch& Current();
    static UiVertex MakeVertex(glm::vec2 p, glm::vec2 local, glm::vec2 uv, glm::u8vec4 color, UiFill fill,
                               const UiShape& shape);

    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiBatch> batches_;
    std::string texture_;
    bool clipped_ = false;
    Rect clip_;
};

}  // namespace engine
