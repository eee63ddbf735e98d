// A piece of the frame that is not a component: the platform pump, the input router, physics, the renderer.
#pragma once

namespace engine {

class World;

// The stages of the frame, in the order the world runs them around the component updates.
enum class FrameStage { Platform, Input, Physics, Render };

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void RunFrame(World& world) = 0;
};

}  // namespace engine
