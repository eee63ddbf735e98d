// The network reachability asked once a frame: the OS is read once while nothing changes, and again after the
// kernel reports a change. The change is made in a network namespace of a child process of its own (loopback
// brought up), so the machine's network is never touched; where namespaces are not allowed the test skips.
#include <gtest/gtest.h>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "engine/platform/Platform.h"
#include "engine/platform/ReachabilityWatch.h"

using engine::Platform;
using engine::ReachabilityWatch;

namespace {

constexpr int kSkipped = 77;

bool BringLoopbackUp() {
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool ok = ::ioctl(s, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags = short(request.ifr_flags | IFF_UP);
    ok = ok && ::ioctl(s, SIOCSIFFLAGS, &request) == 0;
    ::close(s);
    return ok;
}

// In the child: 0 when every step held, kSkipped without a namespace, else the number of the step that
// failed.
int WatchInFreshNamespace() {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return kSkipped;
    int reads = 0;
    ReachabilityWatch watch([&reads] {
        ++reads;
        return Platform::ReadOsReachability();
    });
    if (!watch.listening()) return kSkipped;
    if (watch.Reachable()) return 1;  // a new namespace has only its loopback, and it is down
    for (int frame = 0; frame < 300; ++frame) watch.Reachable();
    if (reads != 1) return 2;
    if (!BringLoopbackUp()) return kSkipped;
    if (watch.Reachable()) return 3;  // the loopback alone reaches nothing
    if (reads != 2) return 4;
    for (int frame = 0; frame < 300; ++frame) watch.Reachable();
    return reads == 2 ? 0 : 5;
}

TEST(ReachabilityWatchTest, ReadsTheOsOnceUntilTheKernelReportsAChange) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(WatchInFreshNamespace());
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kSkipped) GTEST_SKIP() << "no network namespace of our own here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "step that failed (1, 3: wrong answer; 2, 5: read while nothing "
                                         "changed; 4: a change not noticed)";
}

}  // namespace
