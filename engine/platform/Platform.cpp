// Reachability is a read of the routing table and the interface flags, done when first asked and again after
// the kernel reports a change; the answer never needs a network round trip.
#include "engine/platform/Platform.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <vector>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

// Answers whether a network is up, and hands web addresses and the network settings to the
// desktop. An override wins over the system's answer; otherwise a watch is created on the first
// call, with ReadOsReachability as its reader. Headless mode stops both openers before they start
// anything. OpenNetworkSettings records each child it starts, and ReapChildren has to run later to
// collect those that have exited, or they linger as zombies.
bool Platform::IsNetworkReachable() const {
    if (networkOverride_) return *networkOverride_;
    if (!reachability_) reachability_ = std::make_unique<ReachabilityWatch>(&Platform::ReadOsReachability);
    return reachability_->Reachable();
}

bool Platform::ReadOsReachability() {
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // header
    // An all-zero destination is the IPv4 default route. If the table cannot be read or has no
    // such route, the interface flags below decide, so a running link without an IPv4 default
    // route still counts.
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string iface, destination;
        if (fields >> iface >> destination && destination == "00000000" && iface != "lo") return true;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    // An interface can be listed without an address, so the pointer is tested first; the loop
    // stops at the first match.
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

namespace engine {
namespace {

// A fixed list: nothing from outside chooses the program or its arguments.
struct SettingsProgram {
    const char* program;
    std::vector<const char*> args;
};

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty() || dir[0] != '/') continue;   // a relative PATH entry would run what the folder holds
        const std::string candidate = dir + "/" + program;
        struct stat st{};
        // Directories can carry the execute bit too, hence the test for a regular file.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

}  // namespace

bool Platform::OpenNetworkSettings() {
    if (headless_) {
        Log::Trace("network settings (headless, not opened)");
        return false;
    }
    static const SettingsProgram programs[] = {
        {"gnome-control-center", {"gnome-control-center", "wifi"}},
        {"systemsettings", {"systemsettings", "kcm_networkmanagement"}},
        {"nm-connection-editor", {"nm-connection-editor"}},
    };
    for (const SettingsProgram& p : programs) {
        if (!OnPath(p.program)) continue;
        std::vector<char*> argv;
        for (const char* a : p.args) argv.push_back(const_cast<char*>(a));
        // The spawned program finds the end of its arguments by this null pointer.
        argv.push_back(nullptr);
        pid_t pid = 0;
        // Zero means a child was started, not that its window appeared. Any error moves on to the
        // next program in the list.
        if (posix_spawnp(&pid, p.program, nullptr, nullptr, argv.data(), environ) == 0) {
            children_.push_back(pid);
            Log::Trace(std::string("network settings opened with ") + p.program);
            return true;
        }
    }
    Log::Trace("no network settings program on this desktop");
    return false;
}

void Platform::ReapChildren() {
    std::erase_if(children_, [](int pid) {
        int status = 0;
        // WNOHANG returns 0 for a child still running, which keeps it listed for the next call
        // instead of blocking. Waiting on each recorded pid leaves children started elsewhere
        // alone.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        return done == pid || (done < 0 && errno == ECHILD);   // exited, or collected elsewhere
    });
}

}  // namespace engine
