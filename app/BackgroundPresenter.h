// Shows each frame in the window: the main camera's background colour, then the swap.
#pragma once
#include "engine/core/FrameSystem.h"

namespace engine {
class Window;
}

namespace app {

class BackgroundPresenter : public engine::FrameSystem {
public:
    explicit BackgroundPresenter(engine::Window& window) : window_(window) {}
    void RunFrame(engine::World& world) override;

private:
    engine::Window& window_;
};

}  // namespace app
