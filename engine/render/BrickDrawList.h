// What a batch of bricks sends to the GPU in a frame, worked out on the CPU: a record per brick drawn and a
// quad per face that can be seen and per stud that shows. A software rasteriser pays for every vertex and
// triangle it is given, so nothing that cannot show is handed over: not a face against a like neighbour, not
// a face turned away from the eye, not a brick buried on every side.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/BrickNeighbours.h"
#include "engine/render/RenderList.h"

namespace engine {

// A brick that is drawn, in view space.
struct BrickRecord {
    glm::mat4 modelView;
    glm::vec4 color;
    glm::vec3 reach{0.5f};  // per axis, in the brick's units: how far the block reaches towards a neighbour
    uint8_t hidden = 0;     // faces against a neighbour (BrickNeighbours' bits)
};

class BrickDrawList {
  public:
    static constexpr uint32_t kStud =
        6;  // the part of a stud's quad; faces are 0..5 in BrickNeighbours' order

    // Opaque bricks go front to back, so the depth test rejects what is behind before it is shaded;
    // transparent ones back to front, so they blend right, and without neighbours: every face shows through.
    void Build(const std::vector<MeshInstance>& bricks, const glm::mat4& view, bool transparent);

    const std::vector<BrickRecord>& records() const { return records_; }
    // One a quad: its record's index << 3 | its part. The faces come first, then the studs, each in the
    // records' order.
    const std::vector<uint32_t>& quads() const { return quads_; }
    std::size_t faceCount() const { return faceCount_; }

  private:
    BrickNeighbours neighbours_;
    std::vector<uint32_t> order_;
    std::vector<float> depth_;
    std::vector<BrickRecord> records_;
    std::vector<uint32_t> quads_;
    std::vector<uint32_t> studs_;
    std::size_t faceCount_ = 0;
};

}  // namespace engine
