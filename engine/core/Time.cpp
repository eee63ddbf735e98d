// Game time is accumulated per frame, so changing the time scale never rewrites time already passed.
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace engine {

Time::Time(const Clock& clock) : clock_(clock), origin_(clock.Now()), lastNow_(origin_) {}

void Time::BeginFrame() {
    const double now = clock_.Now();
    realDelta_ = std::max(0.0, now - lastNow_);
    lastNow_ = now;
    real_ = now - origin_;
    gameDelta_ = std::min(realDelta_, kMaxGameDelta) * timeScale_;
    game_ += gameDelta_;
    ++frame_;
}

void Time::SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }

}  // namespace engine
