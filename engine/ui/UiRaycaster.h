// The UI's answer to "what is under this pointer": the topmost raycast-target graphic of the drawn UI.
#pragma once
#include "engine/input/Raycaster.h"

namespace engine {

class UiRaycaster final : public Raycaster {
public:
    Node* Raycast(World& world, glm::vec2 canvasPoint) override;
};

}  // namespace engine
