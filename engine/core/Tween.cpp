// Every call looks its tween up afresh, so a handle never outlives what it points at.
#include "engine/core/Tween.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TweenState.h"
#include "engine/core/Tweener.h"

namespace engine {

// Forwards calls on a handle to the shared TweenState, if it still exists. Settings are written
// straight into the state, while building a sequence, completing and killing go through the
// state's owner. Setters return a copy of the handle, which refers to the same state, so calls can
// be chained.
Tween Tween::SetEase(Ease ease) {
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}

Tween Tween::SetDelay(double seconds) {
    if (auto s = state_.lock()) {
        if (s->nested) {
            Log::Error("tween: a tween in a sequence keeps the delay it had when it was added");
        } else if (seconds < 0.0) {
            Log::Error("tween: negative delay " + std::to_string(seconds) + " taken as 0");
            s->delay = 0.0;
        } else {
            s->delay = seconds;
        }
    }
    return *this;
}

Tween Tween::SetUpdate(bool realTime) {
    if (auto s = state_.lock()) s->realTime = realTime;
    return *this;
}

Tween Tween::SetTarget(const void* target) {
    if (auto s = state_.lock()) s->target = target;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> action) {
    if (auto s = state_.lock()) s->onComplete = std::move(action);
    return *this;
}

Tween Tween::Append(Tween tween) {
    // An empty or expired argument locks to null, and Insert receives that null. The last flag
    // tells Append (false) from Join (true).
    if (auto s = state_.lock()) s->owner->Insert(*s, tween.state_.lock(), false);
    return *this;
}

Tween Tween::Join(Tween tween) {
    if (auto s = state_.lock()) s->owner->Insert(*s, tween.state_.lock(), true);
    return *this;
}

Tween Tween::AppendInterval(double seconds) {
    if (auto s = state_.lock()) s->owner->InsertInterval(*s, seconds);
    return *this;
}

Tween Tween::AppendCallback(std::function<void()> action) {
    if (auto s = state_.lock()) s->owner->InsertCallback(*s, std::move(action));
    return *this;
}

void Tween::Kill(bool complete) {
    // The local shared_ptr keeps the state alive until this call returns, even if the owner drops
    // its own reference meanwhile.
    auto s = state_.lock();
    if (!s || !s->live()) return;
    if (s->nested) {
        Log::Error("tween: a tween in a sequence is killed through its sequence");
        return;
    }
    if (complete)
        s->owner->Complete(*s);
    else
        s->owner->Kill(*s);
}

bool Tween::IsActive() const {
    auto s = state_.lock();
    return s && s->live();
}

bool Tween::IsPlaying() const {
    auto s = state_.lock();
    // StepTo sets started on the first step that reaches the delay, so a new tween answers false
    // until then, even with no delay.
    return s && s->live() && s->started;
}

}  // namespace engine
