// Touch phases follow the phone's rules: a finger that ends stays listed for the frame it ended in, so code
// that counts touches on a release still sees it; it is gone the frame after.
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Turns queued raw inputs into one frame's readable state and passes pointer inputs on to the
// router. RunFrame first ages what the last frame left, then drains the queue through Apply, then
// advances a running pinch, which feeds Apply with synthetic finger inputs. Apply updates buttons,
// positions and touches before it calls the router, so a UI handler that reads the state already
// sees the input it reacts to. The touch list stays sorted by finger id, and Accepts depends on
// that to choose the one finger allowed when multi-touch is off.
constexpr int kPinchFirstFinger = 100;   // ids of the two synthetic pinch fingers
constexpr int kPinchSecondFinger = 101;

}  // namespace

// The world keeps a plain pointer to this system, so it has to be taken out before the object
// goes.
Input::~Input() {
    if (world_) world_->RemoveSystem(this);
}

Input& Input::For(const World& world) {
    if (Input* input = Of(world)) return *input;
    static Input idle;
    return idle;
}

void Input::Attach(World& world) {
    // Moving to another world leaves the old one first; otherwise both would run this object and
    // drain the same queue.
    if (world_) Detach(*world_);
    world.AddSystem(FrameStage::Input, this);
    AttachToWorld(world);
    world_ = &world;
}

void Input::Detach(World& world) {
    world.RemoveSystem(this);
    DetachFromWorld();
    world_ = nullptr;
}

void Input::Queue(const PointerInput& input) { queue_.push_back({Queued::Kind::Pointer, input}); }

void Input::QueueLater(const PointerInput& input, int frames) {
    // A negative count becomes 0, which acts like Queue. RunFrame tests for exactly 0, so a
    // negative delay would hold up the queue for a frame.
    queue_.push_back({Queued::Kind::Pointer, input, 0.0f, {}, false, std::max(frames, 0)});
}

void Input::QueueWheel(float steps) { queue_.push_back({Queued::Kind::Wheel, {}, steps}); }

void Input::QueueKey(const std::string& name, bool down, int frames) {
    queue_.push_back({Queued::Kind::Key, {}, 0.0f, name, down, std::max(frames, 0)});
}

void Input::QueuePinch(glm::vec2 centre, float scale, int frames, float startDistance) {
    scale = std::clamp(scale, 0.05f, 20.0f);
    frames = std::max(frames, 1);
    // A second call only bends the pinch in progress: its centre and start distance are ignored
    // and its scale multiplies the target. From 300, a scale of 2 aims at 600, and a further 0.5
    // brings the target back to 300.
    if (pinch_) {
        pinch_->target *= scale;
        pinch_->framesLeft = std::max(pinch_->framesLeft, frames);
        return;
    }
    pinch_ = Pinch{centre, startDistance, startDistance * scale, frames};
}

void Input::SetMultiTouchEnabled(bool enabled) {
    multiTouch_ = enabled;
    if (enabled || !world_) return;
    // Fingers beyond the first are dropped at once, as a phone forgets them when the switch goes off.
    std::vector<int> dropped;
    // The ids are collected first because Apply changes phases and calls handlers, while this loop
    // and Accepts both read the list.
    for (const Touch& t : touches_)
        if (!Accepts(t.fingerId)) dropped.push_back(t.fingerId);
    for (int id : dropped) Apply(*world_, {PointerAction::Cancel, id, {}, 0});
}

bool Input::Accepts(int pointerId) const {
    if (multiTouch_) return true;
    // The live finger with the lowest id holds the place. One that ended this frame is still
    // listed but no longer blocks another.
    for (const Touch& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return t.fingerId == pointerId;
    return true;   // no finger down: whichever comes first is the one
}

Touch* Input::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < 3 && held_[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && down_[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && up_[static_cast<std::size_t>(button)];
}

float Input::GetAxis(std::string_view name) const {
    if (name == "Mouse X") return primaryDelta_.x * axisSensitivity;
    if (name == "Mouse Y") return primaryDelta_.y * axisSensitivity;
    // The set is static, so a wrong name is logged once per run of the program, not once per
    // Input.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second) Log::Error("unknown input axis '" + std::string(name) + "'");
    return 0.0f;
}

void Input::BeginFrame() {
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    // held_ and keysHeld_ are left alone here: they last until a release, while these describe a
    // single frame.
    down_.fill(false);
    up_.fill(false);
    primaryDelta_ = glm::vec2(0.0f);
    wheel_ = 0.0f;
    keysDown_.clear();
}

void Input::Apply(World& world, const PointerInput& in) {
    const bool primary = in.pointerId == 0;
    if (primary && in.action == PointerAction::Move) {
        // Moves within a frame add up: x going from 10 to 14 to 20 gives 10, not 6. A press sets
        // the position without adding to the delta, so a tap elsewhere does not read as a swipe.
        primaryDelta_ += in.position - mousePosition_;
        mousePosition_ = in.position;
    }
    Touch* touch = FindTouch(in.pointerId);
    switch (in.action) {
        case PointerAction::Press: {
            if (!Accepts(in.pointerId)) return;
            if (primary) {
                const auto b = static_cast<std::size_t>(std::clamp(in.button, 0, 2));
                held_[b] = down_[b] = true;
                mousePosition_ = in.position;
            }
            // An id can already be listed, for instance when a finger lifts and lands again in one
            // frame. Its entry is then restarted, so no id appears twice.
            if (!touch) {
                touches_.push_back({in.pointerId, in.position, glm::vec2(0.0f), TouchPhase::Began});
                std::sort(touches_.begin(), touches_.end(),
                          [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
            } else {
                *touch = {in.pointerId, in.position, glm::vec2(0.0f), TouchPhase::Began};
            }
            router_.Press(world, in.pointerId, in.button, in.position);
            break;
        }
        case PointerAction::Move:
            if (touch && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled) {
                touch->deltaPosition += in.position - touch->position;
                touch->position = in.position;
                // A finger that lands and moves within one frame stays Began, so code waiting for
                // that phase does not miss it.
                if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
            } else if (!touch && !primary) {
                return;   // a finger that is not down has nowhere to move
            }
            router_.Move(world, in.pointerId, in.position);
            break;
        case PointerAction::Release:
        case PointerAction::Cancel: {
            if (primary) {
                const auto b = static_cast<std::size_t>(std::clamp(in.button, 0, 2));
                // Only a held button reports an up, so a release without a press stays silent; a
                // cancel counts as an up too.
                if (held_[b]) up_[b] = true;
                held_[b] = false;
            }
            if (!touch) return;
            const bool cancel = in.action == PointerAction::Cancel;
            // A cancel may carry no real position (SetMultiTouchEnabled sends an empty one), so
            // the touch stays where it was instead of jumping to the origin.
            if (!cancel) {
                touch->deltaPosition += in.position - touch->position;
                touch->position = in.position;
            }
            touch->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
            if (cancel) router_.Cancel(world, in.pointerId);
            else router_.Release(world, in.pointerId, in.position);
            break;
        }
    }
}

void Input::StepPinch(World& world) {
    if (!pinch_) return;
    Pinch& p = *pinch_;
    // The fingers lie level, half the distance to each side: 300 about x = 540 puts them at 390
    // and 690.
    const auto finger = [&](float distance, int side) {
        return p.centre + glm::vec2(distance * 0.5f * static_cast<float>(side), 0.0f);
    };
    // Landing and lifting each take a frame of their own, so a pinch over 10 frames takes 12
    // calls.
    if (!p.started) {
        p.started = true;
        Apply(world, {PointerAction::Press, kPinchFirstFinger, finger(p.distance, -1), 0});
        Apply(world, {PointerAction::Press, kPinchSecondFinger, finger(p.distance, 1), 0});
        return;
    }
    if (p.framesLeft > 0) {
        // Dividing what is left by the frames left gives even steps and lands on the target: 300
        // to 600 over 3 frames goes 400, 500, 600. A pinch that was joined midway simply continues
        // from its current distance.
        p.distance += (p.target - p.distance) / static_cast<float>(p.framesLeft);
        --p.framesLeft;
        Apply(world, {PointerAction::Move, kPinchFirstFinger, finger(p.distance, -1), 0});
        Apply(world, {PointerAction::Move, kPinchSecondFinger, finger(p.distance, 1), 0});
        return;
    }
    Apply(world, {PointerAction::Release, kPinchFirstFinger, finger(p.distance, -1), 0});
    Apply(world, {PointerAction::Release, kPinchSecondFinger, finger(p.distance, 1), 0});
    pinch_.reset();
}

void Input::RunFrame(World& world) {
    BeginFrame();
    if (!queue_.empty() || pinch_) ++serial_;
    // Inputs are applied in the order they came; the first one still waiting holds back those behind it.
    while (!queue_.empty() && queue_.front().delay == 0) {
        // Taken out before it is applied, because a handler reached through Apply may queue more;
        // an undelayed input added that way can still run in this loop.
        Queued q = std::move(queue_.front());
        queue_.pop_front();
        switch (q.kind) {
            case Queued::Kind::Pointer: Apply(world, q.pointer); break;
            case Queued::Kind::Wheel: wheel_ += q.wheel; break;
            case Queued::Kind::Key:
                if (q.down) {
                    // Repeated downs of a key already held do not count as a new press.
                    if (keysHeld_.insert(q.key).second) keysDown_.insert(q.key);
                } else {
                    keysHeld_.erase(q.key);
                }
                break;
        }
    }
    // All waiting inputs count down together. A release delayed by 2 drops to 1 in this frame and
    // to 0 in the next, and is applied in the one after.
    for (Queued& q : queue_) q.delay = std::max(0, q.delay - 1);
    StepPinch(world);
}

}  // namespace engine
