// The simulated ad network both ad services draw on. A load answers after its format's latency (real time)
// with a house ad or a "no fill" error, drawn from the run's seed; without network every load fails. All
// answers are handed to the main thread by the frame's turn, never from inside the call that asked. Every
// request, load, show, close, failure, reward, click and paid impression is written to the ads log (the last
// 200, with real and game time), which the state dump shows.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/core/Random.h"
#include "sdk/adnetwork/AdFormat.h"
#include "sdk/adnetwork/HouseAd.h"

namespace engine {
class Platform;
class World;
}  // namespace engine

namespace sdk {

class TestAdViews;

struct AdLogEntry {
    std::string network;  // "mediation" or "admob"
    std::string format;   // a format name
    std::string event;    // "request", "loaded", "load-failed", "show", "displayed", "display-failed", ...
    std::string detail;   // unit, error, revenue or reward
    double real = 0.0;
    double game = 0.0;
};

class AdNetwork final : public engine::FrameSystem {
public:
    static constexpr std::size_t kKeptEntries = 200;
    static constexpr const char* kContentPath = "Ads/AdNetwork";

    using LoadAnswer = std::function<void(std::optional<HouseAd> ad, const std::string& error)>;

    explicit AdNetwork(uint64_t seed = 1);
    ~AdNetwork() override;

    void Attach(engine::World& world);  // answers and the drawn ads run at the platform stage of every frame
    void Detach();
    void RunFrame(engine::World& world) override;
    engine::World* world() const { return world_; }

    // The defaults of every format, from content; a bad entry is logged and keeps the built-in values.
    void LoadSettings(const nlohmann::json& content);
    FormatSettings& settings(AdFormat format) { return settings_[std::size_t(format)]; }
    const FormatSettings& settings(AdFormat format) const { return settings_[std::size_t(format)]; }
    double closeDelay() const { return closeDelay_; }      // real seconds before a full-screen close shows
    double rewardSeconds() const { return rewardSeconds_; }  // length of a rewarded video
    double collapseSeconds() const { return collapseSeconds_; }
    // Real seconds a collapsible banner waits before opening large again: shown sooner, it comes closed.
    double reopenSeconds() const { return reopenSeconds_; }   // 0: a collapsible banner opens large at every showing
    void SetReopenSeconds(double seconds) { reopenSeconds_ = seconds < 0.0 ? 0.0 : seconds; }

    void SetHouseAds(std::vector<HouseAd> ads);
    const std::vector<HouseAd>& houseAds() const { return houseAds_; }

    // Asks for an ad of `format`; `answer` runs on a later frame with the ad, or with an error.
    void RequestLoad(AdFormat format, const std::string& unit, LoadAnswer answer);
    // Runs `call` on the main thread at the first frame at least `delay` real seconds from now.
    void Post(std::function<void()> call, double delay = 0.0);

    void Record(AdFormat format, const std::string& event, const std::string& detail = "");
    void Record(const std::string& network, const std::string& format, const std::string& event,
                const std::string& detail = "");
    const std::deque<AdLogEntry>& log() const { return log_; }
    int requestCount() const { return requests_; }          // every load asked of either network
    int count(const std::string& format, const std::string& event) const;

    TestAdViews& views() { return *views_; }
    double realNow() const;
    double gameNow() const;
    bool reachable() const;
    nlohmann::json Dump() const;

private:
    struct Pending {
        double due;
        uint64_t order;
        std::function<void()> call;
    };

    engine::World* world_ = nullptr;
    engine::Random random_;
    std::array<FormatSettings, kAllAdFormats.size()> settings_{};
    double closeDelay_ = 3.0;
    double rewardSeconds_ = 5.0;
    double collapseSeconds_ = 2.0;
    double reopenSeconds_ = 60.0;
    std::vector<HouseAd> houseAds_;
    std::size_t nextHouseAd_ = 0;
    std::vector<Pending> pending_;
    uint64_t order_ = 0;
    std::deque<AdLogEntry> log_;
    int requests_ = 0;
    std::unique_ptr<TestAdViews> views_;
};

}  // namespace sdk
