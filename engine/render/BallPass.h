// Balls as screen-space sphere impostors: one quad per ball, drawn in one instanced call per batch, with the
// sphere's surface, normal and depth found per pixel. A 2,000-ball model costs a few thousand vertices.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/InstanceBuffer.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

// How a silhouette's coverage (found per pixel) reaches the frame.
enum class BallEdges {
    Hard,       // not at all: a pixel is the ball's when its centre is
    Samples,    // a multisampled target: the coverage decides the samples (opaque) or scales the alpha
    Blended,    // single-sampled: a batch is drawn back to front in one blended step, each rim a pixel wide
                // over the balls behind it (a batch drawn later does not show through a rim)
};

class BallPass {
public:
    bool Init();                                  // false (logged) when the shader cannot be built
    ~BallPass();
    // Transparent batches are sorted back to front before drawing (and blended, whatever the edges).
    void Draw(const RenderView& view, const InstanceBatch& batch, const glm::vec3& lightDir, BallEdges edges);

private:
    void DrawInstances(GLsizei count, float keepFrom, float keepTo, bool coverageToAlpha);
    const BallInstance* SortedBackToFront(const glm::mat4& view, const std::vector<BallInstance>& balls);

    struct DepthKey {
        float z;
        uint32_t index;
    };

    std::unique_ptr<ShaderProgram> program_;
    std::unique_ptr<InstanceBuffer> instances_;
    GLuint vao_ = 0;
    GLuint corners_ = 0;
    std::vector<DepthKey> order_;
    std::vector<BallInstance> sorted_;
};

}  // namespace engine
