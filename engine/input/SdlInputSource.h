// Turns the window's SDL events into the input queue: the left mouse button is finger 0, a right-button drag
// is a two-finger pinch about where it started (drag right to spread), the wheel (with or without ctrl) is a
// short pinch and the scroll delta, real touch screens give their fingers, and keys go by their SDL names.
#pragma once
#include <map>
#include <memory>

#include <glm/glm.hpp>

union SDL_Event;

namespace engine {

class Input;
class Window;

class SdlInputSource {
public:
    // Listens to the window's events for as long as both live.
    SdlInputSource(Window& window, Input& input);
    ~SdlInputSource() { *alive_ = false; }

    void Handle(const SDL_Event& event);

private:
    glm::vec2 ToCanvas(float windowX, float windowY) const;   // logical window coordinates
    void MovePinch(glm::vec2 mouse);

    Window& window_;
    Input& input_;
    bool pinching_ = false;
    glm::vec2 pinchAnchor_{0.0f};
    std::map<long long, int> fingers_;                       // SDL finger id -> our pointer id
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);   // the window may outlive this source
};

}  // namespace engine
