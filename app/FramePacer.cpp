// A frame that ran late does not make the following ones hurry: the schedule restarts from now.
#include "app/FramePacer.h"

#include <thread>

namespace app {

FramePacer::FramePacer(double framesPerSecond)
    : period_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(1.0 / framesPerSecond))),
      next_(std::chrono::steady_clock::now() + period_) {}

void FramePacer::SetFramesPerSecond(double framesPerSecond) {
    if (framesPerSecond <= 0.0) return;
    period_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / framesPerSecond));
}

void FramePacer::WaitForNextFrame() {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) {
        std::this_thread::sleep_until(next_);
        next_ += period_;
    } else {
        next_ = now + period_;
    }
}

}  // namespace app
