// The run's calendar clock: the machine's, or one started at a chosen instant (`--now`) that then moves on with
// the clock driving the frames, so a scripted run's dates repeat. Every reading of the date or time of day goes
// through the world's one instance; steady frame time (Clock) never does.
#pragma once
#include <cstdint>

namespace engine {

class Clock;

class WallClock {
public:
    WallClock() = default;                            // the machine's clock

    // From now on the clock reads `utcMilliseconds`, moving on as `run` does (not owned; must outlive this).
    void StartAt(int64_t utcMilliseconds, const Clock& run);
    // Jumps the calendar by `seconds` (may be negative); game time and frames go on as they were.
    void Advance(double seconds);

    int64_t UtcMilliseconds() const;                  // since 1970-01-01T00:00:00Z
    int UtcOffsetSeconds() const;                     // local time minus UTC at this instant, from TZ
    bool started() const { return run_ != nullptr; }  // false: the machine's clock (plus any advance)

    // A clock that is never started or advanced: the machine's, for code that runs before any world exists.
    static const WallClock& Machine();

private:
    const Clock* run_ = nullptr;
    double runOrigin_ = 0.0;
    int64_t startUtcMs_ = 0;
    double advancedMs_ = 0.0;
};

}  // namespace engine
