// The coroutine plumbing: child routines hand control back to their parent by symmetric transfer, and an
// exception inside a routine stops its chain with a logged error instead of ending the program.
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& promise = h.promise();
    RoutineState* state = promise.state;
    if (state && promise.continuation && !state->stopped) {
        state->current = promise.continuation;
        return promise.continuation;
    }
    if (state && !promise.continuation) state->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
    if (state) state->stopped = true;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    RoutineState* state = parent.promise().state;
    child.promise().state = state;
    child.promise().continuation = parent;
    if (state) state->current = child;
    return child;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* state = h.promise().state;
    state->scheduler->BeginWait(*state, kind, seconds, std::move(predicate));
}

}  // namespace engine
