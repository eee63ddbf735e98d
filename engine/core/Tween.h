// A handle on one tween or sequence of the Tweener. It is weak: once the tween has completed or been killed,
// every call on it does nothing and the queries answer false, so it may be kept and killed at any time.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/Ease.h"

namespace engine {

struct TweenState;

class Tween {
public:
    Tween() = default;  // an empty handle: never active

    // --- settings, for the moment the tween is made ---
    Tween SetEase(Ease ease);  // OutQuad by default (shakes: Linear); a sequence's own clock is never eased
    Tween SetDelay(double seconds);                  // wait this long before starting; restarts repeat it
    Tween SetUpdate(bool realTime);                  // true: unscaled real time, which runs at time scale 0
    Tween SetTarget(const void* target);             // what KillTarget matches; a sequence has none
    Tween OnComplete(std::function<void()> action);  // once, after the end value is applied

    // --- building a sequence: on a handle from Tweener::Sequence(), before its first frame ---
    // A tween handed to a sequence belongs to it: its timing follows the sequence, its OnComplete still runs,
    // and it is killed or completed through the sequence only. Its own delay counts inside the sequence.
    Tween Append(Tween tween);                           // starts where the sequence ends so far
    Tween Join(Tween tween);                             // starts with the item appended last
    Tween AppendInterval(double seconds);                // a pause at the end
    Tween AppendCallback(std::function<void()> action);  // a call at the end

    // --- control ---
    void Kill(bool complete = false);  // complete: jump to the end values and run the callbacks first
    bool IsActive() const;             // neither completed nor killed
    bool IsPlaying() const;            // active and past its delay

private:
    friend class Tweener;
    explicit Tween(const std::shared_ptr<TweenState>& state) : state_(state) {}

    std::weak_ptr<TweenState> state_;
};

}  // namespace engine
