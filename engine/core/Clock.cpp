// Steady time never jumps with the wall clock, so a changed system date cannot disturb waits.
#include "engine/core/Clock.h"

#include <chrono>

namespace engine {

double SteadyClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
