// A position shake: a run of kicks in changing directions around the start position, ending exactly on it.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/TweenTrack.h"

namespace engine {

class Node;
class Random;

enum class ShakeRandomness {
    Full,      // every kick turns freshly away from the one before
    Harmonic,  // kicks come in mirrored pairs, so the shake stays balanced around its start
};

struct ShakeSettings {
    int vibrato = 10;          // kicks per second (at least two kicks in all)
    float randomness = 90.0f;  // degrees a kick may turn from straight back along the one before; 0..180
    bool snapping = false;     // whole-number positions
    bool fadeOut = true;       // kicks shrink to nothing by the end
    ShakeRandomness mode = ShakeRandomness::Full;
};

// Shakes a node's local position. Each axis stays within its strength of the start; the kicks are drawn from
// the given random source when the shake starts, so a run with the same seed shakes the same way.
class TweenShake final : public TweenTrack {
public:
    TweenShake(Node* node, const glm::vec3& strength, double duration, const ShakeSettings& settings,
               Random& random);

    void Begin() override;
    void Apply(double k) override;
    void Rewind() override;

private:
    glm::vec3 TurnBack(const glm::vec3& direction);

    Node* node_;
    glm::vec3 strength_;
    double duration_;
    ShakeSettings settings_;
    Random& random_;
    glm::vec3 start_{0.0f};
    std::vector<glm::vec3> kicks_;  // offsets from the start; the first and the last are zero
};

}  // namespace engine
