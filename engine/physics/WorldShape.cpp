// Exact tests for sphere and capsule pairs and box against sphere; box against box by separating axes;
// box against capsule by the closest points of the segment and the box, found by alternating projections
// (both are convex, so the distance converges; a handful of rounds is far below a marble's size).
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Decides whether two placed shapes touch, and supplies the bounds and the finiteness check that
// belong before that test. ShapesOverlap orders the pair as sphere, capsule, box and picks one
// test for the combination. Round shapes shrink to a centre or a segment whose squared distance is
// compared with the squared reach, which avoids a square root but needs radii that are not
// negative. Call valid() first: with a NaN centre, every separating comparison in BoxBox is false
// and the boxes would count as touching.
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A capsule may have both ends at one point; returning early avoids dividing zero by zero.
    if (len2 <= 0.0f) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Squared distance between segments p1q1 and p2q2 (the classic clamped solution).
float SegmentSegmentDistance2(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                              const glm::vec3& q2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    constexpr float kEps = 1e-12f;
    float s = 0.0f, t = 0.0f;
    if (a <= kEps && e <= kEps) {
        s = t = 0.0f;
    } else if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments make the denominator vanish; any s then serves as a start, so 0 is
            // taken and t follows from it.
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped, the earlier s no longer fits, so it is solved again for that end
            // of the second segment. From (0,0,0)-(2,0,0) to (3,1,0)-(3,5,0), t comes out as -0.25
            // and becomes 0, s is 1.5 clamped to 1, and the squared distance is 2.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(diff, diff);
}

glm::vec3 ClosestInBox(const glm::vec3& p, const WorldShape& box) {
    const glm::vec3 d = p - box.a;
    glm::vec3 out = box.a;
    for (int i = 0; i < 3; ++i) {
        // The dot product is a length along the axis because the axes are unit vectors. A point
        // inside the box is not clamped and comes back as itself, at distance zero.
        const float along = std::clamp(glm::dot(d, box.axes[i]), -box.halfExtents[i], box.halfExtents[i]);
        out += box.axes[i] * along;
    }
    return out;
}

bool SphereCapsule(const glm::vec3& c, float r, const WorldShape& cap) {
    const glm::vec3 d = c - ClosestOnSegment(c, cap.a, cap.b);
    const float reach = r + cap.radius;
    return glm::dot(d, d) <= reach * reach;
}

bool BoxSphere(const WorldShape& box, const glm::vec3& c, float r) {
    const glm::vec3 d = c - ClosestInBox(c, box);
    return glm::dot(d, d) <= r * r;
}

bool BoxCapsule(const WorldShape& box, const WorldShape& cap) {
    glm::vec3 onSegment = ClosestOnSegment(box.a, cap.a, cap.b);
    float best2 = 0.0f;
    for (int round = 0; round < 8; ++round) {
        const glm::vec3 inBox = ClosestInBox(onSegment, box);
        const glm::vec3 d = onSegment - inBox;
        best2 = glm::dot(d, d);
        // The distance is between a real point of each shape, so one within the radius settles the
        // answer without further rounds.
        if (best2 <= cap.radius * cap.radius) return true;
        onSegment = ClosestOnSegment(inBox, cap.a, cap.b);
    }
    return best2 <= cap.radius * cap.radius;
}

bool BoxBox(const WorldShape& s, const WorldShape& t) {
    // Separating axis test of two oriented boxes: three face axes of each and their nine cross products.
    glm::mat3 rot, absRot;
    constexpr float kEps = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            rot[i][j] = glm::dot(s.axes[i], t.axes[j]);
            // For nearly parallel edges the cross product is close to zero, and rounding alone
            // could seem to separate the boxes. The small margin tips such cases towards overlap.
            absRot[i][j] = std::abs(rot[i][j]) + kEps;
        }
    const glm::vec3 d = t.a - s.a;
    const glm::vec3 tr(glm::dot(d, s.axes[0]), glm::dot(d, s.axes[1]), glm::dot(d, s.axes[2]));
    const glm::vec3& ea = s.halfExtents;
    const glm::vec3& eb = t.halfExtents;
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absRot[i][0] + eb[1] * absRot[i][1] + eb[2] * absRot[i][2];
        // The centre offset is measured in the first box's own axes. Two aligned boxes with half
        // extents of 1 and centres 2.5 apart along x are separated here, as 2.5 exceeds about 2.
        if (std::abs(tr[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absRot[0][j] + ea[1] * absRot[1][j] + ea[2] * absRot[2][j];
        const float proj = tr[0] * rot[0][j] + tr[1] * rot[1][j] + tr[2] * rot[2][j];
        if (std::abs(proj) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is perpendicular to edge i of one box and edge j of the other, so those two
            // extents drop out. It is not normalised, since both sides of the comparison scale by
            // the same length.
            const float ra = ea[i1] * absRot[i2][j] + ea[i2] * absRot[i1][j];
            const float rb = eb[j1] * absRot[i][j2] + eb[j2] * absRot[i][j1];
            const float proj = tr[i2] * rot[i1][j] - tr[i1] * rot[i2][j];
            if (std::abs(proj) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

Bounds WorldShape::bounds() const {
    switch (kind) {
        case Kind::Sphere:
            return {a - glm::vec3(radius), a + glm::vec3(radius)};
        case Kind::Capsule:
            return {glm::min(a, b) - glm::vec3(radius), glm::max(a, b) + glm::vec3(radius)};
        case Kind::Box: {
            glm::vec3 reach(0.0f);
            // Absolute values add up the farthest corner in each direction: half extents of 1
            // turned 45 degrees about z reach about 1.41 along x and y.
            for (int i = 0; i < 3; ++i) reach += glm::abs(axes[i]) * halfExtents[i];
            return {a - reach, a + reach};
        }
    }
    return {};
}

bool WorldShape::valid() const {
    if (!Finite(a) || !Finite(b) || !Finite(halfExtents) || !std::isfinite(radius)) return false;
    for (int i = 0; i < 3; ++i)
        if (!Finite(axes[i])) return false;
    return true;
}

bool ShapesOverlap(const WorldShape& s, const WorldShape& t) {
    using K = WorldShape::Kind;
    // One swap is enough for any pair, so the recursion goes a single level deep and the cases
    // below need just one order of kinds.
    if (s.kind == K::Box && t.kind != K::Box) return ShapesOverlap(t, s);
    if (s.kind == K::Capsule && t.kind == K::Sphere) return ShapesOverlap(t, s);
    switch (s.kind) {
        case K::Sphere:
            if (t.kind == K::Sphere) {
                const glm::vec3 d = s.a - t.a;
                const float reach = s.radius + t.radius;
                return glm::dot(d, d) <= reach * reach;
            }
            if (t.kind == K::Capsule) return SphereCapsule(s.a, s.radius, t);
            return BoxSphere(t, s.a, s.radius);
        case K::Capsule: {
            if (t.kind == K::Capsule) {
                const float reach = s.radius + t.radius;
                return SegmentSegmentDistance2(s.a, s.b, t.a, t.b) <= reach * reach;
            }
            return BoxCapsule(t, s);
        }
        case K::Box:
            return BoxBox(s, t);
    }
    return false;
}

}  // namespace engine
