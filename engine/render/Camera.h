// A perspective camera: field of view in degrees (vertical), clip planes and the background colour it clears to.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Tracked.h"
#include "engine/ui/LiveList.h"

namespace engine {

class Camera : public Component {
public:
    // The game's soft pink, (251, 207, 207).
    static constexpr glm::vec4 kDefaultBackground{251.0f / 255.0f, 207.0f / 255.0f, 207.0f / 255.0f, 1.0f};

    Tracked<float> fieldOfView = 60.0f;
    Tracked<float> nearClip = 0.1f;
    Tracked<float> farClip = 1000.0f;
    Tracked<glm::vec4> backgroundColor = kDefaultBackground;
    Tracked<int> depth = 0;       // cameras draw in ascending depth

    void OnEnable() override { LiveList<Camera>::Add(this); }
    void OnDisable() override { LiveList<Camera>::Remove(this); }
};

}  // namespace engine
