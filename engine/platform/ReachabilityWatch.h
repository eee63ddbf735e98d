// The OS's network reachability, read again only after the kernel reported a change of links, addresses or
// routes: asked every frame, a still screen then costs one empty socket read instead of a routing-table
// parse.
#pragma once
#include <functional>
#include <optional>

namespace engine {

class ReachabilityWatch {
  public:
    using Reader = std::function<bool()>;

    // Listens for the kernel's change notices before the first read, so that no change slips between the two.
    // Without the notices (no netlink socket) every question reads the OS afresh.
    explicit ReachabilityWatch(Reader read);
    ~ReachabilityWatch();
    ReachabilityWatch(const ReachabilityWatch&) = delete;
    ReachabilityWatch& operator=(const ReachabilityWatch&) = delete;

    bool Reachable();
    bool listening() const { return socket_ >= 0; }

  private:
    bool ChangedSinceLastAsked();  // drains the notices that came

    Reader read_;
    int socket_ = -1;
    std::optional<bool> known_;
};

}  // namespace engine
