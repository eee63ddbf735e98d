// A short soft trail behind a moving ball: the last few places its node stood, drawn by the renderer as
// fading, shrinking see-through copies of its sibling ball. Purely a look: it moves nothing and is read by
// nothing but the renderer. It forgets its places whenever its node is enabled again (a pooled ball reused).
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/LiveList.h"

namespace engine {

class MeshRenderer;

class Trail : public Component {
public:
    static constexpr std::size_t kPoints = 5;

    const std::vector<glm::vec3>& points() const { return points_; }   // newest first
    const MeshRenderer* renderer() const { return renderer_; }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<glm::vec3> points_;
    MeshRenderer* renderer_ = nullptr;
};

}  // namespace engine
