// Sends each pointer's press, release, click, drag and hover to the handlers under it: the topmost raycast
// target is found first, then the nearest handler on it or its parents takes the event. A full-screen touch
// surface under the UI therefore gets only what no widget above it took.
#pragma once
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class Component;
class Node;
class PointerHandler;
class Raycaster;
class World;

class PointerRouter {
public:
    // How far a pointer must move from its press, in canvas units, before a drag starts.
    static constexpr float kDragThreshold = 12.0f;

    void SetRaycaster(Raycaster* raycaster) { raycaster_ = raycaster; }

    void Press(World& world, int pointerId, int button, glm::vec2 position);
    void Move(World& world, int pointerId, glm::vec2 position);
    void Release(World& world, int pointerId, glm::vec2 position);
    // A pointer gone without a release (a finger dropped by the multi-touch switch, focus loss): no click.
    void Cancel(World& world, int pointerId);
    // A pointer that hovers (the mouse) keeps its enter/exit state between presses; a finger leaves on release.
    void SetHovering(int pointerId, bool hovers);

    // The handler a press on `hit` (a raycast's answer) goes to: the nearest live, accepting one up its parents.
    static Component* PressHandlerOf(Node* hit);

    Component* pressedHandler(int pointerId) const;     // the handler holding the press, or null
    Component* dragHandler(int pointerId) const;        // the handler receiving the drag, or null
    bool dragging(int pointerId) const;

private:
    struct PointerState {
        bool down = false;
        bool dragging = false;
        bool hovers = false;
        int button = 0;
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        Ref<Component> press;
        Ref<Component> drag;
        std::vector<Ref<Component>> entered;   // hover chain, nearest first
    };

    Node* Hit(World& world, glm::vec2 position);
    PointerEvent MakeEvent(int pointerId, const PointerState& state, glm::vec2 delta, Node* hit) const;
    void UpdateHover(PointerState& state, PointerEvent& event, Node* hit);
    void ExitAll(PointerState& state, PointerEvent& event);

    Raycaster* raycaster_ = nullptr;
    std::map<int, PointerState> pointers_;
};

}  // namespace engine
