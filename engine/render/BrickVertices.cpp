// A face's corners go counter-clockwise around it; towards a neighbour they reach over the hairline gap, so
// no seam shows the background through the model. A stud's triangle holds the outline of its bounding sphere.
#include "engine/render/BrickVertices.h"

#include <cmath>

namespace engine {
namespace {

constexpr glm::vec2 kCorners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
// A triangle around the unit circle: one triangle to set up costs a software rasteriser more than the few
// pixels it covers beyond a square.
constexpr glm::vec2 kAroundCircle[3] = {{0.0f, 2.0f}, {-1.7320508f, -1.0f}, {1.7320508f, -1.0f}};

glm::vec3 Unit(const glm::vec4& v) {
    const glm::vec3 a(v);
    const float length = glm::length(a);
    return length > 0.0f ? a / length : a;
}

}  // namespace

void BrickVertices::Build(const BrickDrawList& list) {
    const std::vector<BrickRecord>& records = list.records();
    const std::vector<uint32_t>& quads = list.quads();
    faces_.resize(list.faceCount() * 4);
    studs_.clear();
    for (std::size_t q = 0; q < list.faceCount(); ++q) {
        const BrickRecord& r = records[quads[q] >> 3];
        const int face = int(quads[q] & 7);
        const int axis = face / 2, u = (axis + 1) % 3, w = (axis + 2) % 3;
        const float side = face % 2 ? -1.0f : 1.0f;
        const glm::mat4& mv = r.modelView;
        const glm::vec4 normal(Unit(mv[axis]) * side, r.color.r);
        const glm::vec4 acrossU(Unit(mv[u]), r.color.g), acrossW(Unit(mv[w]), r.color.b);
        for (int c = 0; c < 4; ++c) {
            glm::vec2 across = kCorners[c];
            if (r.hidden & (1u << (u * 2 + (across.x > 0 ? 0 : 1))))
                across.x = std::copysign(r.reach[u], across.x);
            if (r.hidden & (1u << (w * 2 + (across.y > 0 ? 0 : 1))))
                across.y = std::copysign(r.reach[w], across.y);
            glm::vec4 p(0.0f, 0.0f, 0.0f, 1.0f);
            p[axis] = 0.5f * side;
            p[u] = across.x;
            p[w] = across.y;
            FaceVertex& v = faces_[q * 4 + std::size_t(c)];
            v.positionAlpha = glm::vec4(glm::vec3(mv * p), r.color.a);
            v.across = across;
            v.normalRed = normal;
            v.acrossGreen = acrossU;
            v.alongBlue = acrossW;
        }
    }
    for (std::size_t q = list.faceCount(); q < quads.size(); ++q) {
        const BrickRecord& r = records[quads[q] >> 3];
        const glm::mat4& mv = r.modelView;
        const float scale = glm::length(glm::vec3(mv[0]));
        const glm::vec3 base = glm::vec3(mv[3]) + glm::vec3(mv[1]) * 0.5f;
        const glm::vec3 axis = glm::vec3(mv[1]) * (kStudTop - 0.5f);
        const float radius = kStudRadius * scale;
        const glm::vec3 centre = base + axis * 0.5f;
        const float bound = std::sqrt(radius * radius + glm::dot(axis, axis) * 0.25f);
        const float distance = glm::length(centre);
        if (distance < bound * 1.05f) continue;  // the eye is at the stud
        const glm::vec3 dir = centre / distance;
        const glm::vec3 helper = std::abs(dir.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        const glm::vec3 right = glm::normalize(glm::cross(helper, dir));
        const glm::vec3 up = glm::cross(dir, right);
        // The cone of rays that touch the sphere crosses the plane through its centre in a circle this wide.
        const float half = bound * distance / std::sqrt(distance * distance - bound * bound);
        for (const glm::vec2& c : kAroundCircle)
            studs_.push_back({centre + (right * c.x + up * c.y) * half, glm::vec4(base, radius),
                              glm::vec4(axis, scale), r.color});
    }
}

}  // namespace engine
