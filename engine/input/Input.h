// The pointer, touch, wheel and key state the game reads each frame, and the queue that feeds it. Window
// events and automation scripts queue the same raw inputs; once a frame (FrameStage::Input) the queue is
// applied in order, each pointer input is routed to the UI (PointerRouter), and the frame's state is fixed.
// The mouse is the primary touch: its left button is finger 0. Positions are canvas units (bottom-left origin).
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/input/PointerRouter.h"
#include "engine/input/Touch.h"
#include "engine/platform/WorldService.h"

namespace engine {

class Raycaster;
class World;

enum class PointerAction { Press, Move, Release, Cancel };

struct PointerInput {
    PointerAction action = PointerAction::Move;
    int pointerId = 0;
    glm::vec2 position{0.0f};   // canvas units
    int button = 0;             // of pointer 0: the mouse button it stands for
};

class Input final : public FrameSystem, public WorldService<Input> {
public:
    // Axis units per canvas unit of pointer movement: a swipe across the canvas is about 54 units.
    static constexpr float kDefaultAxisSensitivity = 0.05f;

    Input() = default;
    ~Input() override;

    // The input of the world, or an idle one (nothing pressed, no touches) when none is attached.
    static Input& For(const World& world);
    void Attach(World& world);                       // runs at FrameStage::Input of that world
    void Detach(World& world);
    void SetRaycaster(Raycaster* raycaster) { router_.SetRaycaster(raycaster); }
    PointerRouter& router() { return router_; }

    void RunFrame(World& world) override;

    // --- the queue: real devices and scripts go the same way ---
    void Queue(const PointerInput& input);
    // The same, applied only once `frames` more frames have begun (a scripted tap's release).
    void QueueLater(const PointerInput& input, int frames);
    void QueueWheel(float steps);                            // positive: away from the user
    void QueueKey(const std::string& name, bool down, int frames = 0);   // lower-case SDL key names: "escape"
    // A two-finger pinch about `centre` from a finger distance of `startDistance` to `scale` times it,
    // moved evenly over `frames` frames, then lifted. It joins a pinch already under way.
    void QueuePinch(glm::vec2 centre, float scale, int frames = 10, float startDistance = 300.0f);
    bool pinching() const { return pinch_.has_value(); }

    // --- the frame's state ---
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;               // pressed during this frame
    bool GetMouseButtonUp(int button) const;                 // released during this frame
    glm::vec2 mousePosition() const { return mousePosition_; }
    glm::vec2 mouseScrollDelta() const { return {0.0f, wheel_}; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    // "Mouse X" and "Mouse Y": the primary pointer's movement this frame times the sensitivity. Other names
    // read 0 and are logged once.
    float GetAxis(std::string_view name) const;
    bool GetKey(const std::string& name) const { return keysHeld_.count(name) != 0; }
    bool GetKeyDown(const std::string& name) const { return keysDown_.count(name) != 0; }

    bool multiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled);
    float axisSensitivity = kDefaultAxisSensitivity;
    // Set by the window so that a frame with any input is drawn; the renderer reads it.
    uint64_t inputSerial() const { return serial_; }

private:
    struct Pinch {
        glm::vec2 centre;
        float distance;         // now
        float target;
        int framesLeft;
        bool started = false;
    };
    struct Queued {
        enum class Kind { Pointer, Wheel, Key } kind;
        PointerInput pointer;
        float wheel = 0.0f;
        std::string key;
        bool down = false;
        int delay = 0;          // frames to wait before it applies
    };

    void BeginFrame();
    void Apply(World& world, const PointerInput& input);
    void StepPinch(World& world);
    bool Accepts(int pointerId) const;
    Touch* FindTouch(int fingerId);

    PointerRouter router_;
    std::deque<Queued> queue_;
    std::vector<Touch> touches_;
    std::array<bool, 3> held_{};
    std::array<bool, 3> down_{};
    std::array<bool, 3> up_{};
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 primaryDelta_{0.0f};
    float wheel_ = 0.0f;
    std::set<std::string> keysHeld_;
    std::set<std::string> keysDown_;
    std::optional<Pinch> pinch_;
    bool multiTouch_ = true;
    uint64_t serial_ = 0;
    World* world_ = nullptr;
};

}  // namespace engine
