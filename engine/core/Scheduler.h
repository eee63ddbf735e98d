// Runs routines and delayed calls. Everything waits at least until the next frame, and resumes in the order
// it was started. Owners are opaque: stopping an owner's work never touches the owner itself.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(const void* owner, Routine routine);   // runs it now until its first wait
    void Stop(RoutineHandle handle);
    void StopAll(const void* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t runningCount() const;

    void Delay(const void* owner, double seconds, bool realTime, std::function<void()> call);
    void CancelDelays(const void* owner);
    std::size_t pendingDelayCount() const;

    void ResumeDue();          // after the updates: due waits, then due delayed calls
    void ResumeEndOfFrame();   // after rendering

    // Used by the wait awaitables when a routine suspends.
    void BeginWait(RoutineState& state, WaitKind kind, double seconds, std::function<bool()> predicate);

private:
    struct DelayedCall {
        const void* owner;
        double due;
        bool realTime;
        uint64_t sinceFrame;
        std::function<void()> call;
        bool cancelled = false;
    };

    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    bool IsDue(const RoutineState& state) const;
    void Compact();

    const Time& time_;
    uint64_t lastId_ = 0;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::vector<DelayedCall> delays_;
    int passes_ = 0;             // >0 while a pass walks the lists; removal waits until it ends
};

}  // namespace engine
