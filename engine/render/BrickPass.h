// Bricks without instancing: one draw of every face that can be seen and one of every stud that shows, each a
// quad of four vertices worked out on the CPU in view space. A software rasteriser runs its per-draw work
// once per instance and reads per-brick data slowly in its vertex stage, so this is far cheaper there than
// thousands of small instances, and a phone's GPU draws it just as well.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/BrickDrawList.h"
#include "engine/render/BrickVertices.h"
#include "engine/render/InstanceBuffer.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class BrickPass {
  public:
    bool Init();
    ~BrickPass();
    void Draw(const RenderView& view, const InstanceBatch& batch, const glm::vec3& lightDir);

  private:
    // The quads' shared index pattern (0 1 2 0 2 3 from 4q), grown when a frame has more quads than ever.
    void EnsureIndices(std::size_t quads);

    std::unique_ptr<ShaderProgram> faces_, studs_;
    std::unique_ptr<InstanceBuffer> faceVertices_, studVertices_;
    GLuint faceArray_ = 0, studArray_ = 0;
    GLuint indices_ = 0;
    std::size_t indexedQuads_ = 0;
    // One list per batch, so that each keeps the neighbours it found while its model only turns.
    struct List {
        int queue;
        bool transparent;
        bool matte;
        BrickDrawList list;
    };
    BrickDrawList& ListFor(const InstanceBatch& batch);

    std::vector<std::unique_ptr<List>> lists_;
    BrickVertices vertices_;
};

}  // namespace engine
