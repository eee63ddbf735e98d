// Reachability is a cheap read of the routing table and the interface flags, done when asked: the game asks
// once a frame at most, and the answer never needs a network round trip.
#include "engine/platform/Platform.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

bool Platform::IsNetworkReachable() const {
    if (networkOverride_) return *networkOverride_;
    return ReadOsReachability();
}

bool Platform::ReadOsReachability() {
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // header
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string iface, destination;
        if (fields >> iface >> destination && destination == "00000000" && iface != "lo") return true;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}

bool Platform::OpenUrl(const std::string& url) {
    const bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 ||
                         url.rfind("market://", 0) == 0;
    if (!allowed) {
        Log::Error("refused to open '" + url + "': only web and store addresses are opened");
        return false;
    }
    if (headless_) {
        Log::Trace("open url (headless, not opened): " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error(std::string("could not open '") + url + "': " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
