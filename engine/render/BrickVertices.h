// The vertices of a brick draw list, in view space, ready to be projected: a software rasteriser's vertex
// stage is slow at reading per-brick data (texture fetches cost more than all the rest of the brick pass),
// so the CPU works out each corner once and the vertex shaders only pass it on.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/BrickDrawList.h"

namespace engine {

// A corner of a block face. The fragment shader bends the normal towards the axes across the face near its
// edges, which rounds them.
struct FaceVertex {
    glm::vec4 positionAlpha;  // view-space corner, the colour's alpha
    glm::vec2 across;         // the corner across the face, in the brick's units (±0.5, or the reach)
    glm::vec4 normalRed;      // the face's unit normal and the colour's red
    glm::vec4 acrossGreen;    // the unit axis of across.x, green
    glm::vec4 alongBlue;      // the unit axis of across.y, blue
};

// A corner of the triangle that faces the eye in front of a stud; the fragment shader casts a ray at the
// stud.
struct StudVertex {
    glm::vec3 position;
    glm::vec4 baseRadius;  // the middle of the stud's base, its radius
    glm::vec4 axisScale;   // from the base to the top, the brick's scale
    glm::vec4 color;
};

class BrickVertices {
  public:
    static constexpr float kStudRadius = 0.29f;
    static constexpr float kStudTop = 0.68f;

    // Four vertices a face and three a stud, in the list's order; a stud with the eye inside it has none.
    void Build(const BrickDrawList& list);
    const std::vector<FaceVertex>& faces() const { return faces_; }
    const std::vector<StudVertex>& studs() const { return studs_; }

  private:
    std::vector<FaceVertex> faces_;
    std::vector<StudVertex> studs_;
};

}  // namespace engine
