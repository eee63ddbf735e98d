// Local time is worked out from TZ at each reading, so a run that crosses a daylight-saving change follows it.
#include "engine/core/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Clock.h"

namespace engine {

// Tells calendar time as a base plus the jumps made by Advance. The base is the system clock until
// StartAt, and from then on the given instant plus the run clock's progress since that call, which
// also forgets earlier jumps.
void WallClock::StartAt(int64_t utcMilliseconds, const Clock& run) {
    run_ = &run;
    runOrigin_ = run.Now();
    startUtcMs_ = utcMilliseconds;
    advancedMs_ = 0.0;
}

void WallClock::Advance(double seconds) { advancedMs_ += seconds * 1000.0; }

int64_t WallClock::UtcMilliseconds() const {
    double ms = advancedMs_;
    if (run_) {
        ms += static_cast<double>(startUtcMs_) + (run_->Now() - runOrigin_) * 1000.0;
    } else {
        using namespace std::chrono;
        ms += static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    }
    return std::llround(ms);
}

int WallClock::UtcOffsetSeconds() const {
    tzset();
    const int64_t ms = UtcMilliseconds();
    // Rounds down before 1970 as well: -1 ms gives (-1 - 999) / 1000 = -1, where plain division
    // would give 0.
    const std::time_t t = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

const WallClock& WallClock::Machine() {
    static const WallClock machine;
    return machine;
}

}  // namespace engine
