// The timeline rule: a tween's value at time t past its delay is from + (to - from) * ease(t / duration);
// state changes come before the callbacks they trigger, so a callback always sees the tween as finished.
#include "engine/core/TweenState.h"

#include <limits>

namespace engine {
namespace {
// Sums of 1/60 s frames drift by a few ulps; a tween of exactly N frames must still end on frame N.
constexpr double kStepEpsilon = 1e-9;
constexpr double kEnd = std::numeric_limits<double>::infinity();
}  // namespace

void TweenState::StepTo(double time, TweenState& root) {
    if (!live()) return;
    if (hasNode && !node) {
        root.Kill();
        return;
    }
    advanced = true;
    elapsed = time;
    if (time + kStepEpsilon < delay) return;
    if (!started) {
        started = true;
        if (track && !captured) track->Begin();
        captured = true;
    }
    const double local = time - delay;
    const bool finished = local + kStepEpsilon >= duration;
    if (track) {
        track->Apply(finished ? 1.0 : EaseValue(ease, local / duration));
    } else {
        for (std::size_t i = 0; i < items.size(); ++i) {
            Item& item = items[i];
            if (item.tween) {
                item.tween->StepTo(finished ? kEnd : local - item.at, root);
            } else if (!item.called && (finished || local + kStepEpsilon >= item.at)) {
                item.called = true;
                if (item.call) item.call();  // a sealed sequence's items never change under it
            }
            if (root.killed) return;
        }
    }
    if (!finished) return;
    done = true;
    if (onComplete) {
        auto call = onComplete;  // a copy: the callback may give the handle a new one
        call();
    }
}

void TweenState::Kill() {
    killed = true;
    for (Item& item : items)
        if (item.tween) item.tween->Kill();
}

void TweenState::Rewind() {
    // Latest first, so where two items share a target the earliest one's start value is what remains.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->tween) it->tween->Rewind();
        it->called = false;
    }
    if (track && started) track->Rewind();
    elapsed = 0.0;
    started = false;
    done = false;
}

bool TweenState::Holds(const void* what) const {
    if (target == what) return true;
    for (const Item& item : items)
        if (item.tween && item.tween->Holds(what)) return true;
    return false;
}

}  // namespace engine
