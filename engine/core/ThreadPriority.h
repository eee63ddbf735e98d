// Work a frame does not wait for (decoding ahead, drawing ahead) runs on threads that give way to the frame's
// own threads when the processor is short, and takes what is left over when it is not.
#pragma once

namespace engine {

class ThreadPriority {
  public:
    // Lowers the calling thread's priority a few steps, for the rest of its life. Best effort: where the
    // system has no priority per thread, or refuses, the thread keeps its priority.
    static void GiveWayToTheFrame();
};

}  // namespace engine
