// On Linux a thread's nice value is its own: setpriority on the thread id touches no other thread.
#include "engine/core/ThreadPriority.h"

#if defined(__linux__)
#include <cerrno>

#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

void ThreadPriority::GiveWayToTheFrame() {
#if defined(__linux__)
    constexpr int kSteps = 5;  // a third of a normal thread's share when both want the same processor
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    if (errno == 0) setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), now + kSteps);
#endif
}

}  // namespace engine
