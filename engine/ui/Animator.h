// Animation states driven by named bool parameters. A parameter may be bound to two poses of the node (place,
// scale, opacity): setting it moves the node from one pose to the other over the bound time, the way a
// settings panel slides out while "isShow" is true. Unbound parameters are simply kept and read back.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

struct AnimatorPose {
    std::optional<glm::vec2> anchoredPosition;
    std::optional<glm::vec3> scale;
    std::optional<float> alpha;        // through the node's CanvasGroup (added when needed)
};

class Animator : public Component {
public:
    ValueEvent<const std::string&, bool> onBoolChanged;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;          // false for a parameter never set
    void BindBool(const std::string& name, AnimatorPose whenFalse, AnimatorPose whenTrue, float seconds);
    bool IsInTransition() const;
    // Jump every bound pose to where its parameter says, skipping the animation.
    void Snap();

    void Update() override;

private:
    struct Binding {
        std::string name;
        AnimatorPose off, on;
        float seconds = 0.25f;
        float progress = 0.0f;         // 0 at the false pose, 1 at the true pose
    };
    void Apply(const Binding& b);

    std::map<std::string, bool> bools_;
    std::vector<Binding> bindings_;
};

}  // namespace engine
