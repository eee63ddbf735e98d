// Randomness comes from the world's seeded generator, so a scripted run draws the same confetti every time.
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/LiveList.h"

namespace engine {
namespace {

// Simulates short bursts of particles on the CPU. Play appends a burst at the node's position, and
// Update moves the particles and removes those past their life; disabling the effect drops them
// all. Confetti sprays along aim in these colours, while the other preset throws a small, brief
// puff around the origin in the effect's own colour. Both methods note a change when they alter
// the particles.
const glm::vec4 kConfetti[] = {{1.0f, 0.36f, 0.45f, 1.0f}, {1.0f, 0.78f, 0.2f, 1.0f}, {0.3f, 0.8f, 0.55f, 1.0f},
                               {0.32f, 0.62f, 1.0f, 1.0f}, {0.75f, 0.45f, 1.0f, 1.0f}, {1.0f, 0.55f, 0.2f, 1.0f}};

}  // namespace

void ParticleEffect::Play() {
    if (!node() || !node()->world()) return;
    Random& random = node()->world()->random();
    ++plays_;
    ChangeCount::Note();
    const glm::vec3 origin = node()->position();
    const bool confetti = preset == Preset::Confetti;
    // A positive burst overrides the preset's own count. Particles of an earlier Play are kept, so
    // bursts can overlap.
    const int count = burst > 0 ? burst : (confetti ? 90 : 14);
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    // The fan is widest across the view (side) and shallower in depth, so the burst reads as a spray.
    const float aimLength = glm::length(aim);
    // An aim too short to normalise falls back to straight up.
    const glm::vec3 ahead = aimLength > 1e-4f ? aim / aimLength : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 depth(0.0f, 0.0f, 1.0f);
    const glm::vec3 acrossRaw = glm::cross(ahead, depth);
    // An aim along the depth axis makes the cross product vanish, and normalising that would give
    // NaN, so x is used. Aiming up, (0, 1, 0), also gives across = (1, 0, 0).
    const glm::vec3 across = glm::length(acrossRaw) > 1e-4f ? glm::normalize(acrossRaw) : glm::vec3(1.0f, 0.0f, 0.0f);
    for (int i = 0; i < count; ++i) {
        Particle p{};
        p.position = origin;
        // The draws come from a shared sequence, so adding, removing or reordering one changes
        // every later value of a seeded run.
        const float angle = random.Range(0.0f, kTau);
        if (confetti) {
            const float spread = random.Range(0.2f, 1.0f);
            p.velocity = (ahead * random.Range(4.0f, 7.5f) + across * (std::cos(angle) * spread * 3.0f) +
                          depth * (std::sin(angle) * spread * 1.5f)) * scale * speed;
            // The 6 matches the number of entries in kConfetti; change them together.
            p.color = kConfetti[random.Range(0, 6)];
            p.size = random.Range(0.16f, 0.26f) * scale;
            p.life = random.Range(2.4f, 3.4f);
            p.spin = random.Range(-9.0f, 9.0f);
        } else {
            const float up = random.Range(-0.3f, 1.0f);
            // Only scale sizes this velocity; aim and speed shape the confetti alone.
            p.velocity = glm::vec3(std::cos(angle), up, std::sin(angle)) * random.Range(0.6f, 1.4f) * scale;
            p.color = color;
            p.size = random.Range(0.12f, 0.22f) * scale;
            p.life = random.Range(0.25f, 0.45f);
            p.spin = random.Range(-4.0f, 4.0f);
        }
        p.rotation = random.Range(0.0f, kTau);
        particles_.push_back(p);
    }
}

void ParticleEffect::OnEnable() { LiveList<ParticleEffect>::Add(this); }

void ParticleEffect::OnDisable() {
    particles_.clear();
    LiveList<ParticleEffect>::Remove(this);
}

void ParticleEffect::Update() {
    if (particles_.empty()) return;
    const float dt = static_cast<float>(useRealTime ? world().time().unscaledDeltaTime() : world().time().deltaTime());
    // With no time passed the particles freeze, and no change is noted for them.
    if (dt <= 0.0f) return;
    ChangeCount::Note();   // live particles move every frame they are simulated
    const bool confetti = preset == Preset::Confetti;
    const float gravity = (confetti ? 6.0f : 1.5f) * scale;
    const float drag = confetti ? 1.6f : 3.0f;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        // Exponential drag slows by the same share however the time is cut into frames: at 1.6,
        // confetti keeps about 20% of its speed after one second.
        p.velocity *= std::exp(-drag * dt);
        // The random starting rotation shifts the phase, so the pieces do not sway in step.
        if (confetti) p.velocity.x += std::sin(p.age * 5.0f + p.rotation) * 0.8f * scale * dt;   // flutter
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // The change was noted before this, so the update that removes the last particle counts too.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

}  // namespace engine
