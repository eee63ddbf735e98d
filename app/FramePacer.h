// Keeps a window at its target frame rate by sleeping out what is left of each frame, never spinning.
#pragma once
#include <chrono>

namespace app {

class FramePacer {
public:
    explicit FramePacer(double framesPerSecond = 60.0);
    void WaitForNextFrame();   // returns at the next frame's start; a late frame starts the next at once
    void SetFramesPerSecond(double framesPerSecond);   // the game's target; takes effect from the next frame

private:
    std::chrono::steady_clock::duration period_;
    std::chrono::steady_clock::time_point next_;
};

}  // namespace app
