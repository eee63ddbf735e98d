// Bricks without instancing: one draw of every face that can be seen and one of every stud that shows, each a
// quad whose four vertices carry only which brick and which part they belong to. The brick's matrix, colour
// and hidden faces are read in the vertex shader from a data texture. A software rasteriser runs its
// per-draw work once per instance, so this is far cheaper there than thousands of small instances, and a
// phone's GPU draws it just as well.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/BrickDrawList.h"
#include "engine/render/DataTexture.h"
#include "engine/render/InstanceBuffer.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class BrickPass {
public:
    static constexpr GLsizei kTexelsPerRow = 1280;   // 256 bricks of five texels

    bool Init();
    ~BrickPass();
    void Draw(const RenderView& view, const InstanceBatch& batch, const glm::vec3& lightDir);

private:
    // The quads' shared index pattern (0 1 2 0 2 3 from 4q), grown when a frame has more quads than ever.
    void EnsureIndices(std::size_t quads);

    std::unique_ptr<ShaderProgram> faces_, studs_;
    std::unique_ptr<DataTexture> data_;
    std::unique_ptr<InstanceBuffer> vertices_;
    GLuint vao_ = 0;
    GLuint indices_ = 0;
    std::size_t indexedQuads_ = 0;
    BrickDrawList list_;
    std::vector<uint32_t> vertexData_;   // each quad's word four times, one a corner
};

}  // namespace engine
