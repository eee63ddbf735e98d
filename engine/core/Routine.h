// Resumable routines as C++20 coroutines. A routine is started by a component (Component::StartCoroutine),
// runs at once until its first wait, and is resumed by the world after the frame's updates:
//   co_await Wait(seconds);      game time, which stops at time scale 0
//   co_await WaitReal(seconds);  real time
//   co_await NextFrame();
//   co_await EndOfFrame();       after the frame has been rendered
//   co_await WaitUntil(pred);    checked once a frame
//   co_await OtherRoutine();     runs a child routine to its end
// Every wait lasts at least until the next frame. A stopped routine is destroyed and never resumes.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until };

// The scheduler's record of one running routine; shared by its whole chain of child routines.
struct RoutineState {
    uint64_t id = 0;
    const void* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> current;     // the innermost routine of the chain, the one to resume
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    uint64_t sinceFrame = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    // Awaiting a routine runs it as a child of the awaiting one.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{handle_}; }
    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) { return {WaitKind::GameTime, seconds, {}}; }
inline WaitAwaiter WaitReal(double seconds) { return {WaitKind::RealTime, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {WaitKind::Until, 0.0, std::move(predicate)};
}

}  // namespace engine
