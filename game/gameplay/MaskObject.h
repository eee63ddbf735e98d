// Puts the listed objects' materials in render queue 3002 at the first frame, so that they draw after the
// model's transparent masks.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace game {

class MaskObject : public engine::Component {
public:
    static constexpr int kMaskedRenderQueue = 3002;

    std::vector<engine::Ref<engine::Node>> ObjMasked;

    void Start() override;
};

}  // namespace game
