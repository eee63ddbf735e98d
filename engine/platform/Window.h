// The desktop window: SDL2 with an OpenGL ES 3.0 context, portrait by default. It pumps the window's events
// once a frame and turns them into what the game understands: focus, pause and a request to quit.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FrameSystem.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class Window : public FrameSystem {
public:
    // Null (with the reason logged) when no window or no GL ES 3.0 context can be made.
    static std::unique_ptr<Window> Open(const std::string& title, glm::ivec2 size);
    ~Window() override;

    void RunFrame(World& world) override;           // pump events (FrameStage::Platform)
    void Present(const glm::vec4& clearColor);      // clear, for frames no renderer draws, and swap
    void Swap();

    bool quitRequested() const { return quitRequested_; }
    glm::ivec2 drawableSize() const;
    SDL_Window* handle() const { return window_; }

    // Every SDL event goes to these listeners too (the input layer registers one).
    void AddEventListener(std::function<void(const SDL_Event&)> listener) { listeners_.push_back(std::move(listener)); }

private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
    SDL_Window* window_;
    void* context_;
    bool quitRequested_ = false;
    std::vector<std::function<void(const SDL_Event&)>> listeners_;
};

}  // namespace engine
