// Centres are hashed on a grid of half a brick; a lookup near a cell's border also tries the cell across it,
// so float noise in a model's placement does not hide a neighbour.
#include "engine/render/BrickNeighbours.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint64_t Key(glm::ivec3 q) {
    return (uint64_t(uint32_t(q.x) & 0x1FFFFF) << 42) | (uint64_t(uint32_t(q.y) & 0x1FFFFF) << 21) |
           uint64_t(uint32_t(q.z) & 0x1FFFFF);
}

glm::mat4 Matrix(const MeshInstance& m) {
    return glm::mat4(m.model[0], m.model[1], m.model[2], m.model[3]);
}

}  // namespace

bool BrickNeighbours::MovedAsOne(const std::vector<MeshInstance>& bricks) {
    // In the first brick's units, far below the tenth of a brick that decides a neighbour. What is compared
    // is the last search's arrangement, so small drifts add up until they count.
    constexpr float kTolerance = 1e-4f;
    const std::size_t n = bricks.size();
    const glm::mat4 toFirst = glm::inverse(Matrix(bricks[0]));
    relative_.resize(n);
    for (std::size_t i = 0; i < n; ++i) relative_[i] = toFirst * Matrix(bricks[i]);
    bool same = searched_.size() == n;
    for (std::size_t i = 0; i < n && same; ++i)
        for (int c = 0; c < 4 && same; ++c) {
            const glm::vec4 d = glm::abs(relative_[i][c] - searched_[i][c]);
            same = std::max(std::max(d.x, d.y), std::max(d.z, d.w)) < kTolerance;
        }
    if (!same) searched_.swap(relative_);
    return same;
}

void BrickNeighbours::Find(const std::vector<MeshInstance>& bricks) {
    const std::size_t n = bricks.size();
    if (n < 2) {
        found_.assign(n, Brick{});
        searched_.clear();
        return;
    }
    if (MovedAsOne(bricks)) return;
    found_.assign(n, Brick{});
    float cell = 1e30f;
    for (const MeshInstance& m : bricks) cell = std::min(cell, glm::length(glm::vec3(m.model[1])));
    cell = std::max(cell * 0.5f, 1e-4f);
    cells_.clear();
    cells_.reserve(n * 2);
    for (uint32_t i = 0; i < n; ++i)
        cells_.emplace(Key(glm::ivec3(glm::round(glm::vec3(bricks[i].model[3]) / cell))), i);

    const auto lookup = [&](glm::vec3 p) -> int64_t {
        const glm::vec3 q = p / cell;
        const glm::ivec3 base = glm::ivec3(glm::round(q));
        if (auto it = cells_.find(Key(base)); it != cells_.end()) return it->second;
        // Close to a border on some axis: the centre may have rounded into the cell across it.
        const glm::vec3 off = q - glm::vec3(base);
        for (int a = 0; a < 3; ++a) {
            if (std::abs(off[a]) < 0.35f) continue;
            glm::ivec3 other = base;
            other[a] += off[a] > 0 ? 1 : -1;
            if (auto it = cells_.find(Key(other)); it != cells_.end()) return it->second;
        }
        return -1;
    };
    for (uint32_t i = 0; i < n; ++i) {
        const MeshInstance& m = bricks[i];
        const glm::vec3 centre(m.model[3]);
        const float tolerance = glm::length(glm::vec3(m.model[1])) * 0.1f;
        Brick& brick = found_[i];
        for (int face = 0; face < 6; ++face) {
            const int axis = face / 2;
            const float side = face % 2 ? -1.0f : 1.0f;
            const glm::vec3 step = glm::vec3(m.model[axis]) * side;
            const glm::vec3 expected = centre + step;
            const int64_t j = lookup(expected);
            if (j < 0 || uint32_t(j) == i) continue;
            const MeshInstance& o = bricks[std::size_t(j)];
            const glm::vec3 other(o.model[3]);
            if (glm::distance(other, expected) >= tolerance) continue;
            bool alike = true;
            for (int c = 0; c < 3 && alike; ++c)
                alike = glm::distance(glm::vec3(o.model[c]), glm::vec3(m.model[c])) < tolerance;
            if (!alike) continue;
            brick.hidden |= uint8_t(1u << face);
            // The distance to the neighbour in this brick's units: it is about one, a little more when the
            // model leaves a hairline gap between its bricks.
            const float along = glm::dot(other - centre, step) / glm::dot(step, step);
            brick.reach[axis] = std::max(brick.reach[axis], 0.5f * along);
        }
    }
}

}  // namespace engine
