// A uniform hash grid of bounds: each item sits in every cell its bounds touch, and a query returns each item
// near a box once. Items that would cover too many cells are kept aside and returned by every query.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/WorldShape.h"

namespace engine {

class SpatialGrid {
  public:
    static constexpr int kMaxCellsPerItem = 512;

    explicit SpatialGrid(float cellSize = 1.0f);

    float cellSize() const { return cellSize_; }
    // Changing the size empties the grid: the caller inserts its items again.
    void SetCellSize(float size);
    void Clear();

    struct Placement {
        glm::ivec3 min{0};
        glm::ivec3 max{-1};  // empty while max < min
        bool oversized = false;
        bool placed = false;
    };

    void Insert(uint32_t item, const Bounds& bounds, Placement& placement);
    void Remove(uint32_t item, Placement& placement);
    // Moves an item, touching the cells only when its cell range changed.
    void Move(uint32_t item, const Bounds& bounds, Placement& placement);
    // The item known as `from` is known as `to` from now on (a slot that was compacted).
    void Rename(uint32_t from, uint32_t to, const Placement& placement);

    // Appends every item whose cells meet the box, each once. `seen` is scratch indexed by item.
    void Query(const Bounds& box, std::vector<uint32_t>& out, std::vector<uint32_t>& seen);

  private:
    Placement RangeOf(const Bounds& bounds) const;
    static uint64_t Key(int x, int y, int z);
    template <class Fn>
    void ForEachCell(const Placement& p, Fn&& fn);

    float cellSize_;
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
    std::vector<uint32_t> oversized_;
    uint32_t stamp_ = 0;
};

}  // namespace engine
