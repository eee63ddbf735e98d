// What the outside services cost a frame: the game scene headless with one analytics event a frame,
//   no server         no fetch address, no collector: the stream file is all
//   fetch hanging     a remote-config fetch on a server that accepts and never answers
//   collector down    an upload queue whose collector refuses: the queue grows, attempts back off
//   uploading         batches going out all the time to a collector that answers each after 20 ms
// then how long quitting takes while the fetch hangs. The servers are threads of this program on 127.0.0.1.
// The world carries the analytics and remote-config services only: the ads are another bench's business, and
// their simulated network would put its own events and timers into some rounds and not others.
// The cases run in rounds, each round in a rotated order, so that load from elsewhere on the machine falls on
// all of them alike; the figures pool every round, and each round's own figures show the spread.
//
//   ServicesBench [--frames N] [--rounds R] [--only CASE]
//       exits 1 when a case is slower than "no server" by more than 5 % and 20 us (median or p99), a case did
//       not measure what it names (the fetch no longer hanging, no batch answered), or a quit takes 0.5 s or more.
//       --only runs one case (for a profiler) and judges nothing.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveStore.h"
#include "engine/core/Node.h"
#include "game/scenes/GameScenes.h"
#include "game/services/Bootstrapper3rd.h"
#include "game/services/ServicesTemplate.h"
#include "game/services/AnalyticsManager.h"
#include "sdk/Sdk.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A loopback server on a thread: `hang` keeps every connection open unanswered; otherwise each request is
// read whole and answered 200 after 20 ms.
class TinyServer {
public:
    explicit TinyServer(bool hang) : hang_(hang) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Loop(); });
    }
    ~TinyServer() {
        stop_ = true;
        thread_.join();
        for (int fd : held_) ::close(fd);
        ::close(listen_);
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    void Loop() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            if (hang_) {
                held_.push_back(fd);
                continue;
            }
            Answer(fd);
        }
    }
    void Answer(int fd) {
        std::string in;
        char buf[4096];
        std::size_t need = std::string::npos;
        for (int reads = 0; reads < 1000 && !stop_; ++reads) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) break;
            in.append(buf, static_cast<std::size_t>(n));
            const auto end = in.find("\r\n\r\n");
            if (end != std::string::npos && need == std::string::npos) {
                const auto cl = in.find("Content-Length: ");
                need = end + 4 + (cl == std::string::npos ? 0 : std::stoul(in.substr(cl + 16)));
            }
            if (need != std::string::npos && in.size() >= need) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        (void)!::write(fd, reply, sizeof reply - 1);
        ::close(fd);
    }

    bool hang_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::vector<int> held_;
    std::thread thread_;
};

struct Figures {
    double median = 0, p99 = 0;
};

Figures Percentiles(std::vector<double> us) {
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us[us.size() * 99 / 100]};
}

// The services object of the game without its ad components; built before the first scene, so the game's
// own bootstrap finds it there and adds nothing.
nlohmann::json ServicesWithoutAds() {
    return {{"components",
             {{{"type", "FirebaseManager"}},
              {{"type", "RemoteConfigControl"}},
              {{"type", "AnalyticsManager"}},
              {{"type", "AppsFlyerManager"}},
              {{"type", "FacebookManager"}}}}};
}

struct Run {
    std::unique_ptr<engine::SaveStore> saves = engine::SaveStore::Open(":memory:");
    engine::PrefStore prefs{*saves};
    engine::Resources resources{std::filesystem::path(MOSAIC_SOURCE_DIR) / "content"};
    engine::Platform platform;
    std::unique_ptr<sdk::Sdk> services;
    std::unique_ptr<engine::World> world;

    Run(sdk::SdkSettings settings, const fs::path& dataDir) {
        platform.SetHeadless(true);
        platform.SetNetworkOverride(true);
        settings.platform = &platform;
        settings.dataDir = dataDir;
        services = std::make_unique<sdk::Sdk>(settings);
        world = std::make_unique<engine::World>(
            engine::WorldServices{nullptr, saves.get(), &prefs, &resources, &platform, 1});
        services->Attach(*world);
        services->ads().Detach();
        auto node = std::make_unique<engine::Node>(game::Bootstrapper3rd::kNodeName);
        game::ServicesTemplate::Build(*node, ServicesWithoutAds(), *services, &resources);
        world->scenes().persistentScene().AddRoot(std::move(node));
        game::RegisterGameScenes(world->scenes());
        world->scenes().LoadScene(game::kGameSceneIndex);
        for (int i = 0; i < 120; ++i) world->Step(1.0 / 60.0);
    }
    ~Run() {
        if (services) services->Detach();
        world.reset();
    }
    // Frame times in microseconds, one analytics event a frame; the manual clock makes a frame 1/60 s of game
    // time, the wall between frames is left unpaced so that worker threads compete with the frame for real.
    // `busy` counts the frames that ran while a batch was out.
    std::vector<double> Frames(long count, long* busy = nullptr) {
        std::vector<double> us;
        us.reserve(static_cast<std::size_t>(count));
        for (long i = 0; i < count; ++i) {
            const auto t0 = Clock::now();
            game::AnalyticsManager::Send("bench_frame");
            world->Step(1.0 / 60.0);
            us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            if (busy && services->uploads() && services->uploads()->uploading()) ++*busy;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return us;
    }
};

enum Case { kPlain, kFetch, kDown, kUpload, kCases };
const char* const kCaseNames[kCases] = {"no server", "fetch hanging", "collector down", "uploading"};
const char* const kCaseKeys[kCases] = {"plain", "fetch", "down", "upload"};

struct Tally {
    std::vector<double> all;
    std::vector<Figures> rounds;
    long frames = 0, busy = 0;
    int batches = 0;
    bool measured = true;   // the fetch still hung, or a batch was answered, in every round
};

std::string LoadAverage() {
    std::string one, five, fifteen;
    std::ifstream("/proc/loadavg") >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 4000;
    int rounds = 5;
    int only = -1;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(100L, std::atol(argv[i + 1]));
        if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--only") == 0)
            for (int c = 0; c < kCases; ++c)
                if (std::strcmp(argv[i + 1], kCaseKeys[c]) == 0) only = c;
    }
    const fs::path scratch = fs::temp_directory_path() / ("services-bench-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    const std::string loadBefore = LoadAverage();

    TinyServer hanging(true);
    TinyServer collector(false);
    Tally tally[kCases];
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < kCases; ++turn) {
            const int c = only >= 0 ? only : (round + turn) % kCases;
            if (only >= 0 && turn > 0) break;
            sdk::SdkSettings s;
            if (c == kFetch) s.remoteConfigUrl = hanging.Url("/template");
            if (c == kDown) s.analyticsUrl = "http://127.0.0.1:9/collect";   // nothing listens: refused
            if (c == kUpload) s.analyticsUrl = collector.Url("/collect");
            Run run(s, scratch / (std::string(kCaseKeys[c]) + std::to_string(round)));
            Tally& t = tally[c];
            std::vector<double> us = run.Frames(frames, &t.busy);
            t.frames += frames;
            t.rounds.push_back(Percentiles(us));
            t.all.insert(t.all.end(), us.begin(), us.end());
            if (c == kFetch && !run.services->remoteConfig().fetchInFlight()) t.measured = false;
            if (c == kUpload) {
                const int sent = run.services->uploads()->batchesSent();
                t.batches += sent;
                if (sent == 0) t.measured = false;
            }
        }
    }
    double quitMs = 0;
    bool quitHung = true;
    for (int round = 0; only < 0 && round < rounds; ++round) {
        sdk::SdkSettings s;
        s.remoteConfigUrl = hanging.Url("/template");
        Run run(s, scratch / ("quit" + std::to_string(round)));
        quitHung = quitHung && run.services->remoteConfig().fetchInFlight();
        const auto t0 = Clock::now();
        run.services->Detach();
        run.world.reset();
        run.services.reset();
        quitMs = std::max(quitMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    fs::remove_all(scratch);

    std::printf("%d round(s) of %ld frames a case; load average %s before, %s after\n", rounds, frames,
                loadBefore.c_str(), LoadAverage().c_str());
    std::printf("frame (us)          median      p99    rounds: median        p99\n");
    auto within = [](double base, double v) { return v <= base * 1.05 || v - base <= 20.0; };
    bool ok = true;
    const Figures plain = tally[kPlain].all.empty() ? Figures{} : Percentiles(tally[kPlain].all);
    for (int c = 0; c < kCases; ++c) {
        const Tally& t = tally[c];
        if (t.all.empty()) continue;
        const Figures f = Percentiles(t.all);
        double loM = 1e18, hiM = 0, loP = 1e18, hiP = 0;
        for (const Figures& r : t.rounds) {
            loM = std::min(loM, r.median), hiM = std::max(hiM, r.median);
            loP = std::min(loP, r.p99), hiP = std::max(hiP, r.p99);
        }
        std::string verdict;
        if (c != kPlain && only < 0) {
            const bool good = within(plain.median, f.median) && within(plain.p99, f.p99) && t.measured;
            ok = ok && good;
            char delta[64];
            std::snprintf(delta, sizeof delta, "%+.1f / %+.1f", f.median - plain.median, f.p99 - plain.p99);
            verdict = std::string(delta) + (good ? "  within" : "  OUTSIDE");
        }
        std::printf("  %-16s %8.1f %8.1f   %6.1f-%-6.1f %6.1f-%-6.1f  %s\n", kCaseNames[c], f.median, f.p99, loM, hiM,
                    loP, hiP, verdict.c_str());
        if (c == kFetch) std::printf("      the fetch hung to the end of every round: %s\n", t.measured ? "yes" : "NO");
        if (c == kDown || c == kUpload)
            std::printf("      a batch was out during %.0f %% of the frames%s\n", 100.0 * double(t.busy) / double(t.frames),
                        c == kUpload ? (", " + std::to_string(t.batches) + " batches answered").c_str() : "");
    }
    if (only >= 0) return 0;
    std::printf("quit while the fetch hangs: %.1f ms at most (fetch in flight every time: %s)\n", quitMs,
                quitHung ? "yes" : "NO");
    ok = ok && quitMs < 500.0 && quitHung;
    std::printf("%s (each case within 5 %% or 20 us of \"no server\", median and p99; quit under 0.5 s)\n",
                ok ? "within the goals" : "OUTSIDE the goals");
    return ok ? 0 : 1;
}
