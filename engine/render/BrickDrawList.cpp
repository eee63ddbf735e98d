// The eye sits at the origin of view space, so a face can be seen when the eye lies on the outer side of its
// plane. Studs are not culled that way: one pokes above its block's top even seen from a little below it.
#include "engine/render/BrickDrawList.h"

#include <algorithm>

namespace engine {

void BrickDrawList::Build(const std::vector<MeshInstance>& bricks, const glm::mat4& view, bool transparent) {
    if (transparent)
        neighbours_.Find({});
    else
        neighbours_.Find(bricks);
    const std::vector<BrickNeighbours::Brick>& found = neighbours_.bricks();
    const auto hiddenOf = [&](std::size_t i) -> uint8_t { return i < found.size() ? found[i].hidden : 0; };

    const float direction = transparent ? -1.0f : 1.0f;
    order_.clear();
    depth_.resize(bricks.size());
    for (uint32_t i = 0; i < bricks.size(); ++i) {
        if (hiddenOf(i) == BrickNeighbours::kAllFaces) continue;
        const glm::vec4& c = bricks[i].model[3];
        depth_[i] = (view[0].z * c.x + view[1].z * c.y + view[2].z * c.z + view[3].z) * direction;
        order_.push_back(i);
    }
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) { return depth_[a] < depth_[b]; });

    records_.resize(order_.size());
    quads_.clear();
    studs_.clear();
    for (uint32_t k = 0; k < order_.size(); ++k) {
        const uint32_t i = order_[k];
        const MeshInstance& m = bricks[i];
        const glm::mat4 mv = view * glm::mat4(m.model[0], m.model[1], m.model[2], m.model[3]);
        const uint8_t hidden = hiddenOf(i);
        BrickRecord& r = records_[k];
        r.modelView = mv;
        r.color = m.color;
        r.hidden = hidden;
        r.reach = hidden ? found[i].reach : glm::vec3(0.5f);
        const glm::vec3 centre(mv[3]);
        for (uint32_t face = 0; face < 6; ++face) {
            if (hidden & (1u << face)) continue;
            const glm::vec3 axis(mv[int(face / 2)]);
            const float side = face % 2 ? -1.0f : 1.0f;
            if (-side * glm::dot(axis, centre) - 0.5f * glm::dot(axis, axis) <= 0.0f) continue;
            quads_.push_back(k << 3 | face);
        }
        if (!(hidden & BrickNeighbours::kPosY)) studs_.push_back(k << 3 | kStud);
    }
    faceCount_ = quads_.size();
    quads_.insert(quads_.end(), studs_.begin(), studs_.end());
}

}  // namespace engine
