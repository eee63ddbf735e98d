// What the outside services cost a frame: the game scene headless with one analytics event a frame, (a) with
// no server, (b) while a remote-config fetch hangs on a server that accepts and never answers, (c) with an
// upload queue whose collector is down (the queue grows, nothing is sent), (d) while batches upload to a
// collector that answers each after 20 ms. Median and p99 frame times side by side; then how long quitting
// takes while the fetch hangs. The servers are threads of this program on 127.0.0.1.
//
//   ServicesBench [--frames N]     exits 1 when (b) is slower than (a), or (d) than (c), by more than 5 % and
//                                  20 us (median or p99), or a quit takes 0.5 s or more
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
#include "game/scenes/GameScenes.h"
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
    std::vector<double> Frames(long count) {
        std::vector<double> us;
        us.reserve(static_cast<std::size_t>(count));
        for (long i = 0; i < count; ++i) {
            const auto t0 = Clock::now();
            game::AnalyticsManager::Send("bench_frame");
            world->Step(1.0 / 60.0);
            us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return us;
    }
};

}  // namespace

int main(int argc, char** argv) {
    long frames = 3000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(100L, std::atol(argv[i + 1]));
    const fs::path scratch = fs::temp_directory_path() / ("services-bench-" + std::to_string(::getpid()));
    fs::remove_all(scratch);

    TinyServer hanging(true);
    TinyServer collector(false);
    Figures plain, fetch, queued, upload;
    {
        Run run({}, scratch / "plain");
        plain = Percentiles(run.Frames(frames));
    }
    double quitMs = 0;
    bool fetchHung = false;
    {
        sdk::SdkSettings s;
        s.remoteConfigUrl = hanging.Url("/template");
        {
            Run run(s, scratch / "fetch");
            fetch = Percentiles(run.Frames(frames));
        }
        Run run(s, scratch / "quit");
        fetchHung = run.services->remoteConfig().fetchInFlight();
        const auto t0 = Clock::now();
        run.services->Detach();
        run.world.reset();
        run.services.reset();
        quitMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    {
        sdk::SdkSettings s;
        s.analyticsUrl = "http://127.0.0.1:9/collect";   // nothing listens there: every attempt is refused
        Run run(s, scratch / "queued");
        queued = Percentiles(run.Frames(frames));
    }
    int batches = 0;
    {
        sdk::SdkSettings s;
        s.analyticsUrl = collector.Url("/collect");
        Run run(s, scratch / "upload");
        upload = Percentiles(run.Frames(frames));
        batches = run.services->uploads()->batchesSent();
    }
    fs::remove_all(scratch);

    std::printf("frame (us)              median     p99\n");
    std::printf("  no server           %8.1f %8.1f\n", plain.median, plain.p99);
    std::printf("  fetch hanging       %8.1f %8.1f   (fetch in flight: %s)\n", fetch.median, fetch.p99,
                fetchHung ? "yes" : "no");
    std::printf("  queue, collector down%7.1f %8.1f\n", queued.median, queued.p99);
    std::printf("  queue, uploading    %8.1f %8.1f   (%d batches answered)\n", upload.median, upload.p99, batches);
    std::printf("quit while the fetch hangs: %.1f ms\n", quitMs);
    auto within = [](double base, double v) { return v <= base * 1.05 || v - base <= 20.0; };
    const bool ok = within(plain.median, fetch.median) && within(plain.p99, fetch.p99) &&
                    within(queued.median, upload.median) && within(queued.p99, upload.p99) && quitMs < 500.0 &&
                    fetchHung;
    std::printf("%s\n", ok ? "within the goals" : "OUTSIDE the goals");
    return ok ? 0 : 1;
}
