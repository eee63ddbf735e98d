// Cell coordinates are clamped into 21 bits each so that far-away or broken positions still make a key.
#include "engine/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Turns bounds into ranges of whole cells and files an item number under one packed key per cell.
// The caller keeps the Placement that Insert fills in; Move, Remove and Rename walk that record to
// find the item's cells again, so it must stay paired with its item. Query gathers candidates by
// cell, not by exact bounds, so a returned item may still lie clear of the box.
constexpr int kCellLimit = (1 << 20) - 1;

// Floor rather than truncation keeps cells the same width across zero: with size 2, -0.5 falls in
// cell -1 and 0.5 in cell 0.
int CellOf(float v, float size) {
    const float c = std::floor(v / size);
    if (!(c > -kCellLimit)) return -kCellLimit;  // NaN lands here too
    if (c > kCellLimit) return kCellLimit;
    return static_cast<int>(c);
}

void EraseOne(std::vector<uint32_t>& list, uint32_t item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

}  // namespace

SpatialGrid::SpatialGrid(float cellSize) : cellSize_(cellSize > 0.0f ? cellSize : 1.0f) {}

// Placements held by the caller still say placed after this. Move would trust an unchanged range
// and skip the insert, so items have to go back in through Insert.
void SpatialGrid::SetCellSize(float size) {
    cellSize_ = size > 0.0f && std::isfinite(size) ? size : 1.0f;
    Clear();
}

void SpatialGrid::Clear() {
    cells_.clear();
    oversized_.clear();
}

uint64_t SpatialGrid::Key(int x, int y, int z) {
    // The offset gives 0 to 2097150, which fits in 21 bits, so two different clamped cells never
    // share a key.
    const auto part = [](int v) { return static_cast<uint64_t>(v + kCellLimit) & 0x1FFFFFu; };
    return (part(x) << 42) | (part(y) << 21) | part(z);
}

SpatialGrid::Placement SpatialGrid::RangeOf(const Bounds& b) const {
    Placement p;
    p.min = {CellOf(b.min.x, cellSize_), CellOf(b.min.y, cellSize_), CellOf(b.min.z, cellSize_)};
    p.max = {CellOf(b.max.x, cellSize_), CellOf(b.max.y, cellSize_), CellOf(b.max.z, cellSize_)};
    // Both ends count, hence the added one: 8 x 8 x 8 cells make 512 and still fit, 9 x 8 x 8 make
    // 576 and are oversized. Clamped spans can multiply to nearly 2^63, so this needs 64 bits.
    const glm::i64vec3 span = glm::i64vec3(p.max) - glm::i64vec3(p.min) + glm::i64vec3(1);
    p.oversized = span.x * span.y * span.z > kMaxCellsPerItem;
    p.placed = true;
    return p;
}

template <class Fn>
void SpatialGrid::ForEachCell(const Placement& p, Fn&& fn) {
    for (int x = p.min.x; x <= p.max.x; ++x)
        for (int y = p.min.y; y <= p.max.y; ++y)
            for (int z = p.min.z; z <= p.max.z; ++z) fn(Key(x, y, z));
}

void SpatialGrid::Insert(uint32_t item, const Bounds& bounds, Placement& placement) {
    placement = RangeOf(bounds);
    if (placement.oversized) {
        oversized_.push_back(item);
        return;
    }
    ForEachCell(placement, [&](uint64_t key) { cells_[key].push_back(item); });
}

void SpatialGrid::Remove(uint32_t item, Placement& placement) {
    if (!placement.placed) return;
    if (placement.oversized) {
        EraseOne(oversized_, item);
    } else {
        ForEachCell(placement, [&](uint64_t key) {
            auto it = cells_.find(key);
            if (it == cells_.end()) return;
            EraseOne(it->second, item);
            // Dropping empty cells keeps the map from growing along the path of a moving item.
            if (it->second.empty()) cells_.erase(it);
        });
    }
    placement = Placement{};
}

void SpatialGrid::Move(uint32_t item, const Bounds& bounds, Placement& placement) {
    const Placement next = RangeOf(bounds);
    if (placement.placed && next.min == placement.min && next.max == placement.max) return;
    Remove(item, placement);
    Insert(item, bounds, placement);
}

void SpatialGrid::Rename(uint32_t from, uint32_t to, const Placement& placement) {
    if (!placement.placed) return;
    const auto rename = [&](std::vector<uint32_t>& list) {
        std::replace(list.begin(), list.end(), from, to);
    };
    if (placement.oversized) {
        rename(oversized_);
        return;
    }
    ForEachCell(placement, [&](uint64_t key) {
        if (auto it = cells_.find(key); it != cells_.end()) rename(it->second);
    });
}

void SpatialGrid::Query(const Bounds& box, std::vector<uint32_t>& out, std::vector<uint32_t>& seen) {
    // An item is seen when its slot holds the current stamp, so nothing is cleared between
    // queries. When the counter wraps to 0, the value of fresh slots, old stamps are wiped and
    // counting restarts at 1.
    if (++stamp_ == 0) {
        std::fill(seen.begin(), seen.end(), 0u);
        stamp_ = 1;
    }
    const auto take = [&](uint32_t item) {
        if (item >= seen.size()) seen.resize(item + 1, 0u);
        if (seen[item] == stamp_) return;
        seen[item] = stamp_;
        out.push_back(item);
    };
    for (uint32_t item : oversized_) take(item);
    Placement range = RangeOf(box);
    if (range.oversized) {
        // A huge query box: walking the occupied cells is cheaper than walking the box.
        for (auto& [key, list] : cells_)
            for (uint32_t item : list) take(item);
        return;
    }
    ForEachCell(range, [&](uint64_t key) {
        if (auto it = cells_.find(key); it != cells_.end())
            for (uint32_t item : it->second) take(item);
    });
}

}  // namespace engine
