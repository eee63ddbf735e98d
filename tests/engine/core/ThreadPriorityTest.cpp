// A thread that gives way lowers its own priority, never its starter's, and a nice value at the floor stays
// there rather than failing.
#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

#include "engine/core/ThreadPriority.h"

namespace {

int NiceOfThisThread() {
    errno = 0;
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

}  // namespace

TEST(ThreadPriority, GivingWayLowersOnlyTheCallingThread) {
    const int starter = NiceOfThisThread();
    int before = 0, after = 0, atFloor = 0;
    std::thread([&] {
        before = NiceOfThisThread();
        engine::ThreadPriority::GiveWayToTheFrame();
        after = NiceOfThisThread();
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
        engine::ThreadPriority::GiveWayToTheFrame();
        atFloor = NiceOfThisThread();
    }).join();
    EXPECT_EQ(before, starter);
    EXPECT_GT(after, before);
    EXPECT_LE(after, 19);
    EXPECT_EQ(atFloor, 19);
    EXPECT_EQ(NiceOfThisThread(), starter);
}
