// The looks that make a landing read: the marble pops (a short swell of its drawn size), and a finished part
// glows for a moment. Both only tween the renderers' look fields, so no step of the play waits for them, and a
// marble or part torn down meanwhile just ends its beat where it stands.
#pragma once

namespace engine {
class MeshRenderer;
class World;
}  // namespace engine

namespace game {

class PartTheModel;

class LandingBeats {
public:
    static constexpr double kPopSeconds = 0.22;    // swell and settle
    static constexpr float kPopScale = 1.28f;
    static constexpr double kGlowSeconds = 0.5;    // rise and fade

    static void Pop(engine::World& world, engine::MeshRenderer* renderer);
    static void Glow(engine::World& world, PartTheModel& part);
};

}  // namespace game
