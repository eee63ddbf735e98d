// The program's visible half, built once and attached to the world: input (fed by the window's events, or by
// scripts only when headless), the UI raycaster, the renderer, the audio device and the haptics player.
// Headless runs open no audio device and make no GL context unless a screenshot is asked for.
#pragma once
#include <memory>

namespace engine {
class AudioDevice;
class EscapeKey;
class HapticsPlayer;
class Input;
class Renderer;
class SdlInputSource;
class UiRaycaster;
class Window;
class World;
}  // namespace engine

namespace app {

class FrontEnd {
public:
    FrontEnd(engine::World& world, engine::Window* window);   // window null: headless
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    engine::Input& input() { return *input_; }
    engine::Renderer& renderer() { return *renderer_; }
    engine::AudioDevice& audio() { return *audio_; }

private:
    engine::World& world_;
    std::unique_ptr<engine::Input> input_;
    std::unique_ptr<engine::UiRaycaster> raycaster_;
    std::unique_ptr<engine::EscapeKey> escape_;
    std::unique_ptr<engine::SdlInputSource> sdlInput_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::AudioDevice> audio_;
    std::unique_ptr<engine::HapticsPlayer> haptics_;
};

}  // namespace app
