// A burst of particles at its node: a small sparkle where a ball lands, confetti for a win. Play() emits a
// burst; the particles live on the CPU (simulated in real or game time) and are drawn as camera-facing quads.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ChangeCount.h"
#include "engine/core/Component.h"

namespace engine {

class ParticleEffect : public Component {
public:
    enum class Preset { Sparkle, Confetti };

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec4 color;
        float size;
        float age;
        float life;
        float rotation;
        float spin;
    };

    Preset preset = Preset::Sparkle;
    glm::vec4 color{1.0f, 0.95f, 0.7f, 1.0f};   // the sparkle's tint; confetti uses its palette
    float scale = 1.0f;                         // sizes and speeds, in world units per unit
    float speed = 1.0f;                         // launch speeds on top of `scale`: how far a burst carries
    glm::vec3 aim{0.0f, 1.0f, 0.0f};            // confetti is thrown along this (normalised here), fanning out
    bool useRealTime = false;
    int burst = 0;                              // particles per play; 0: the preset's count

    void Play();
    void Stop() {
        if (!particles_.empty()) ChangeCount::Note();
        particles_.clear();
    }
    bool isPlaying() const { return !particles_.empty(); }
    int playCount() const { return plays_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Particle> particles_;
    int plays_ = 0;
};

}  // namespace engine
