// Which faces of each opaque brick lie flat against a like brick beside it. Such a face can never be seen, so
// the brick pass leaves it out, closes the small gap to that neighbour, and drops bricks buried on every
// side.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderList.h"

namespace engine {

class BrickNeighbours {
  public:
    // One bit per face, in the brick's own axes: +X, -X, +Y, -Y, +Z, -Z.
    static constexpr uint8_t kPosX = 1, kNegX = 2, kPosY = 4, kNegY = 8, kPosZ = 16, kNegZ = 32;
    static constexpr uint8_t kAllFaces = 63;

    struct Brick {
        uint8_t hidden = 0;     // faces against a neighbour
        glm::vec3 reach{0.5f};  // per axis, in the brick's units: half the way to that neighbour
    };

    // A neighbour is a brick of the same size and orientation one brick along an axis (within a tenth of a
    // brick). Transparent batches have none: every face shows through. Bricks that only moved together since
    // the last search (a model turned, moved or zoomed as a whole) keep what it found.
    void Find(const std::vector<MeshInstance>& bricks);
    const std::vector<Brick>& bricks() const { return found_; }

  private:
    // Each brick's matrix in the first brick's frame is the same for bricks that moved as one.
    bool MovedAsOne(const std::vector<MeshInstance>& bricks);

    std::vector<Brick> found_;
    std::vector<glm::mat4> searched_, relative_;  // the arrangement the last search saw, and this one
    std::unordered_map<uint64_t, uint32_t> cells_;
};

}  // namespace engine
