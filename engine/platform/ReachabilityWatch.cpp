// A notice's content does not matter: any change of a link, an address or an IPv4 route may change the
// answer, so each one only marks it stale. A queue that overflowed (ENOBUFS) lost notices, which counts as a
// change.
#include "engine/platform/ReachabilityWatch.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

ReachabilityWatch::ReachabilityWatch(Reader read) : read_(std::move(read)) {
    socket_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (socket_ < 0) return;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE;
    if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        Log::Trace("network: no change notices from the kernel; reachability is read each time it is asked");
        ::close(socket_);
        socket_ = -1;
    }
}

ReachabilityWatch::~ReachabilityWatch() {
    if (socket_ >= 0) ::close(socket_);
}

bool ReachabilityWatch::ChangedSinceLastAsked() {
    bool changed = false;
    char notices[8192];
    for (;;) {
        const ssize_t got = ::recv(socket_, notices, sizeof notices, MSG_DONTWAIT);
        if (got > 0 || (got < 0 && errno == ENOBUFS)) {
            changed = true;
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            // The socket broke: from now on every question reads the OS, as without notices.
            Log::Trace("network: change notices stopped; reachability is read each time it is asked");
            ::close(socket_);
            socket_ = -1;
            return true;
        } else {
            return changed;
        }
    }
}

bool ReachabilityWatch::Reachable() {
    if (socket_ < 0 || ChangedSinceLastAsked() || !known_) known_ = read_();
    return *known_;
}

}  // namespace engine
