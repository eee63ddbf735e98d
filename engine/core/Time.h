// Frame time: game time runs at the time scale (stopped at 0), real time always runs. Both come from one clock.
#pragma once
#include <cstdint>

namespace engine {

class Clock;

class Time {
public:
    // A stall longer than this (a debugger, a slow disk) does not leap game time forward in one frame.
    static constexpr double kMaxGameDelta = 1.0 / 3.0;

    explicit Time(const Clock& clock);

    void BeginFrame();                          // read the clock and advance both times
    uint64_t frameCount() const { return frame_; }
    double time() const { return game_; }        // game seconds since the world started
    double realTime() const { return real_; }    // real seconds since the world started
    double deltaTime() const { return gameDelta_; }
    double unscaledDeltaTime() const { return realDelta_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);              // negative values are clamped to 0

private:
    const Clock& clock_;
    double origin_;
    double lastNow_;
    uint64_t frame_ = 0;
    double game_ = 0.0;
    double real_ = 0.0;
    double gameDelta_ = 0.0;
    double realDelta_ = 0.0;
    float timeScale_ = 1.0f;
};

}  // namespace engine
