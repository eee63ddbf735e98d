// Routines and delayed calls live in start order. A routine stopped while it runs is marked and destroyed as
// soon as control comes back here, because a coroutine frame cannot be destroyed from inside itself.
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {
namespace {
// Sums of 1/60 s steps drift by a few ulps; a wait of exactly N frames must still end on frame N.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

// Drives coroutines and timed callbacks from two passes, ResumeDue and ResumeEndOfFrame, against
// the clocks and frame count of Time. Start runs a routine to its first wait; BeginWait then
// records the kind, frame and deadline that a later pass checks before calling Resume again.
// Stopping and cancelling only mark entries while a pass runs, and Compact erases them once
// passes_ is back at 0, because the passes walk the lists by index. Coroutine frames still held at
// destruction are destroyed here.
RoutineScheduler::~RoutineScheduler() {
    for (auto& state : routines_)
        if (state->root) state->root.destroy();
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = ++lastId_;
    state->owner = owner;
    state->scheduler = this;
    state->root = handle;
    state->current = handle;
    handle.promise().state = state.get();
    // The state is listed before its first run so that Stop and StopAll can find it from inside
    // the routine's own body. The reference survives growth of the vector because each state is
    // its own heap object.
    RoutineState& ref = *state;
    routines_.push_back(std::move(state));
    Resume(ref);
    return RoutineHandle{ref.id};
}

// Clears the old wait first, because the coroutine records its next one through BeginWait while
// resume() runs. A routine that stopped itself is destroyed by the check after control returns.
void RoutineScheduler::Resume(RoutineState& state) {
    state.wait = WaitKind::None;
    state.predicate = nullptr;
    state.running = true;
    state.current.resume();
    state.running = false;
    if (state.finished || state.stopped) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.root) {
        // Both handles are emptied before destroy(), so a destructor in the frame that leads back
        // here finds nothing to destroy twice.
        std::coroutine_handle<> root = state.root;
        state.root = {};
        state.current = {};
        root.destroy();
    }
    state.finished = true;
    state.predicate = nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& state : routines_) {
        if (state->id != handle.id || state->finished) continue;
        state->stopped = true;
        if (!state->running) Finish(*state);
    }
    if (passes_ == 0) Compact();
}

void RoutineScheduler::StopAll(const void* owner) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineState& state = *routines_[i];
        if (state.owner != owner || state.finished) continue;
        state.stopped = true;
        if (!state.running) Finish(state);
    }
    if (passes_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& state : routines_)
        if (state->id == handle.id) return !state->finished && !state->stopped;
    return false;
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& s) {
        return !s->finished && !s->stopped;
    }));
}

void RoutineScheduler::BeginWait(RoutineState& state, WaitKind kind, double seconds,
                                 std::function<bool()> predicate) {
    state.wait = kind;
    state.sinceFrame = time_.frameCount();
    // Only the two timed kinds read this deadline. A 0.5 s wait begun at game time 2.0 gives 2.5.
    state.until = (kind == WaitKind::RealTime ? time_.realTime() : time_.time()) + seconds;
    state.predicate = std::move(predicate);
}

bool RoutineScheduler::IsDue(const RoutineState& state) const {
    if (state.finished || state.stopped || state.running) return false;
    // A wait begun in frame 7 is not due before frame 8, even at zero seconds or with a predicate
    // that already holds.
    if (time_.frameCount() <= state.sinceFrame) return false;
    switch (state.wait) {
        case WaitKind::NextFrame: return true;
        case WaitKind::GameTime: return time_.time() + kTimeEpsilon >= state.until;
        case WaitKind::RealTime: return time_.realTime() + kTimeEpsilon >= state.until;
        case WaitKind::Until: return !state.predicate || state.predicate();
        case WaitKind::EndOfFrame:
        case WaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::ResumeDue() {
    ++passes_;
    // Taking the count up front leaves routines started during this pass for a later one.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *routines_[i];
        if (IsDue(state)) Resume(state);
    }
    const std::size_t delayCount = delays_.size();
    for (std::size_t i = 0; i < delayCount; ++i) {
        DelayedCall& d = delays_[i];
        if (d.cancelled || time_.frameCount() <= d.sinceFrame) continue;
        const double now = d.realTime ? time_.realTime() : time_.time();
        if (now + kTimeEpsilon < d.due) continue;
        // Marked before the call, so a nested pass cannot run it again and pendingDelayCount no
        // longer includes it.
        d.cancelled = true;
        std::function<void()> call = std::move(d.call);  // the call may add delays and move the list
        call();
    }
    if (--passes_ == 0) Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++passes_;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *routines_[i];
        // Unlike IsDue, this accepts a wait begun in the current frame: one set in frame 7 can end
        // in frame 7. A routine that waits for the end of frame again during the pass is already
        // behind the index, so it stays for the next pass.
        if (state.wait == WaitKind::EndOfFrame && !state.finished && !state.stopped && !state.running &&
            state.sinceFrame <= time_.frameCount())
            Resume(state);
    }
    if (--passes_ == 0) Compact();
}

void RoutineScheduler::Delay(const void* owner, double seconds, bool realTime, std::function<void()> call) {
    const double now = realTime ? time_.realTime() : time_.time();
    delays_.push_back(DelayedCall{owner, now + seconds, realTime, time_.frameCount(), std::move(call)});
}

void RoutineScheduler::CancelDelays(const void* owner) {
    for (auto& d : delays_)
        if (d.owner == owner) d.cancelled = true;
    if (passes_ == 0) Compact();
}

std::size_t RoutineScheduler::pendingDelayCount() const {
    return static_cast<std::size_t>(
        std::count_if(delays_.begin(), delays_.end(), [](const DelayedCall& d) { return !d.cancelled; }));
}

void RoutineScheduler::Compact() {
    // A routine can be marked finished while its frame still exists; testing root keeps the state
    // until Finish has destroyed that frame.
    std::erase_if(routines_, [](const auto& s) { return s->finished && !s->root; });
    std::erase_if(delays_, [](const DelayedCall& d) { return d.cancelled; });
}

}  // namespace engine
