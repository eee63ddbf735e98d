// Answers wait in a list ordered by due time and posting order, so that two answers due in the same frame run
// in the order they were asked for; an answer posted while the list runs waits for the next frame.
#include "sdk/adnetwork/AdNetwork.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/SpriteHolds.h"
#include "sdk/adnetwork/TestAdViews.h"

namespace sdk {
namespace {

// Simulates ad loading on a frame-driven queue. RequestLoad draws fill or no fill at once and
// posts the answer; RunFrame, called by the attached world, runs the answers that are due and then
// ticks the drawn ads. Settings from content are range-checked one value at a time, and a missing
// or bad value leaves the current one in place. Record writes each step to a bounded log that
// count and Dump read. Without a world the clocks read 0 and nothing calls RunFrame, so answers
// wait until Attach.
void ReadNumber(const nlohmann::json& entry, const char* key, double lo, double hi, double& out,
                const std::string& where) {
    if (!entry.contains(key)) return;
    const nlohmann::json& v = entry[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi) {
        engine::Log::Error("ad network content: " + where + "." + key + " is not a number from " +
                           std::to_string(lo) + " to " + std::to_string(hi) + "; the default is kept");
        return;
    }
    out = v.get<double>();
}

}  // namespace

// The seed fixes the sequence of fill draws. views_ is the last member declared, so the others are
// already built when it receives *this.
AdNetwork::AdNetwork(uint64_t seed) : random_(seed ^ 0xad5eedULL), views_(std::make_unique<TestAdViews>(*this)) {}

// Unregisters from the world while views_ still exists, since Detach uses it.
AdNetwork::~AdNetwork() { Detach(); }

// Detaching first makes a second Attach move the network to the new world instead of leaving it
// registered in two.
void AdNetwork::Attach(engine::World& world) {
    Detach();
    world_ = &world;
    world.AddSystem(engine::FrameStage::Platform, this);
}

// Does nothing when not attached, so repeated calls are harmless. The views are told to forget
// while world_ is still set. Waiting answers stay in pending_.
void AdNetwork::Detach() {
    if (!world_) return;
    views_->Forget();
    world_->RemoveSystem(this);
    world_ = nullptr;
}

double AdNetwork::realNow() const { return world_ ? world_->time().realTime() : 0.0; }
double AdNetwork::gameNow() const { return world_ ? world_->time().time() : 0.0; }

// Counts as reachable when there is no world or no platform to ask, so loads do not fail for lack
// of one.
bool AdNetwork::reachable() const {
    return !world_ || !world_->hasPlatform() || world_->platform().IsNetworkReachable();
}

void AdNetwork::RunFrame(engine::World&) {
    const double now = realNow();
    // Due answers are moved out before any of them runs. An answer may call Post, which grows
    // pending_ and would invalidate an iterator still walking it.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The small tolerance keeps a rounding error in the summed due time from delaying an
        // answer by a frame.
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Earliest due time first, then posting order: entries due at 2.0, 1.5 and 2.0 with orders 1,
    // 2 and 3 run as 2, 1, 3.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Pending& p : due) p.call();
    // Ticked after the answers, so an ad shown by one of them gets its first tick in the same
    // frame.
    views_->Tick(now);
}

void AdNetwork::Post(std::function<void()> call, double delay) {
    // Never from inside the asking call: the earliest moment is the next frame's turn.
    pending_.push_back({realNow() + std::max(0.0, delay), ++order_, std::move(call)});
}

// Each value stands alone: a bad "fill" is logged and skipped while a good "latency" beside it
// still applies. Root values are read before "formats" is checked, so they hold even if that part
// is rejected.
void AdNetwork::LoadSettings(const nlohmann::json& content) {
    if (!content.is_object()) {
        engine::Log::Error("ad network content: expected an object; the built-in settings are kept");
        return;
    }
    ReadNumber(content, "closeDelay", 0.0, 60.0, closeDelay_, "root");
    ReadNumber(content, "rewardSeconds", 0.5, 120.0, rewardSeconds_, "root");
    ReadNumber(content, "collapseSeconds", 0.1, 60.0, collapseSeconds_, "root");
    ReadNumber(content, "reopenSeconds", 0.0, 3600.0, reopenSeconds_, "root");
    const nlohmann::json* formats = content.contains("formats") ? &content["formats"] : nullptr;
    if (!formats) return;
    if (!formats->is_object()) {
        engine::Log::Error("ad network content: \"formats\" is not an object; the built-in settings are kept");
        return;
    }
    for (const auto& [name, entry] : formats->items()) {
        std::optional<AdFormat> format = ParseAdFormat(name);
        if (!format || !entry.is_object()) {
            engine::Log::Error("ad network content: \"" + name + "\" is not a format with settings; skipped");
            continue;
        }
        // A reference into settings_, so the reads below change the live settings at once.
        FormatSettings& s = settings(*format);
        ReadNumber(entry, "fill", 0.0, 1.0, s.fill, name);
        ReadNumber(entry, "latency", 0.0, 600.0, s.latency, name);
        ReadNumber(entry, "revenue", 0.0, 100.0, s.revenue, name);
        if (entry.contains("failDisplay")) {
            if (entry["failDisplay"].is_boolean())
                s.failDisplay = entry["failDisplay"].get<bool>();
            else
                engine::Log::Error("ad network content: " + name + ".failDisplay is not true or false; kept");
        }
    }
}

// The rotation starts again from the first ad, whatever was served before.
void AdNetwork::SetHouseAds(std::vector<HouseAd> ads) {
    houseAds_ = std::move(ads);
    nextHouseAd_ = 0;
}

// The outcome is settled in two steps: fill and house ad now, network when the answer is due. The
// answer gets either an ad with an empty error or nullopt with a reason.
void AdNetwork::RequestLoad(AdFormat format, const std::string& unit, LoadAnswer answer) {
    ++requests_;
    Record(format, "request", unit);
    const FormatSettings& s = settings(format);
    // The draw is made when the request is asked, so that a run with the same seed and script repeats.
    const bool filled = random_.Value() < s.fill;
    std::optional<HouseAd> ad;
    if (filled) {
        // Ads are served in turn by the remainder: with three ads, the fourth fill (index 3) gives
        // the first again. An empty list falls back to a built-in ad with no picture.
        ad = houseAds_.empty() ? HouseAd{"Mosaic 3D", "", {}} : houseAds_[nextHouseAd_ % houseAds_.size()];
        // Advances only on a fill, but also for a load that later fails with "no network".
        ++nextHouseAd_;
        // As a real network downloads the creative with the ad, the picture is made ready while the load
        // runs.
        if (world_) ad->pictureHold = engine::SpriteHolds::Take(*world_, ad->picture);
    }
    Post(
        [this, format, unit, ad = std::move(ad), answer = std::move(answer)]() mutable {
            // Checked before the fill result, so a load that drew an ad still fails if the network
            // is gone by now.
            if (!reachable()) {
                Record(format, "load-failed", "no network");
                answer(std::nullopt, "no network");
            } else if (!ad) {
                Record(format, "load-failed", "no fill");
                answer(std::nullopt, "no fill");
            } else {
                Record(format, "loaded", ad->name);
                answer(ad, "");
            }
        },
        s.latency);
}

void AdNetwork::Record(AdFormat format, const std::string& event, const std::string& detail) {
    Record(std::string(NetworkOf(format)), std::string(NameOf(format)), event, detail);
}

void AdNetwork::Record(const std::string& network, const std::string& format, const std::string& event,
                       const std::string& detail) {
    // Stamped with both clocks, then trimmed from the front: entry 201 pushes out the oldest.
    log_.push_back({network, format, event, detail, realNow(), gameNow()});
    while (log_.size() > kKeptEntries) log_.pop_front();
    engine::Log::Trace("test ads: " + network + " " + format + " " + event + (detail.empty() ? "" : " " + detail));
}

// Counts only what the log still holds, so the number can fall as old entries drop out.
// requestCount() keeps the full total of loads.
int AdNetwork::count(const std::string& format, const std::string& event) const {
    return int(std::count_if(log_.begin(), log_.end(),
                             [&](const AdLogEntry& e) { return e.format == format && e.event == event; }));
}

nlohmann::json AdNetwork::Dump() const {
    nlohmann::json entries = nlohmann::json::array();
    for (const AdLogEntry& e : log_) {
        nlohmann::json line = {{"network", e.network}, {"format", e.format}, {"event", e.event},
                               {"real", e.real},       {"game", e.game}};
        // An empty detail is left out of the line, so readers must treat the key as optional.
        if (!e.detail.empty()) line["detail"] = e.detail;
        entries.push_back(std::move(line));
    }
    nlohmann::json formats = nlohmann::json::object();
    // Every format is listed, including those never requested, with its settings as they are now.
    for (AdFormat f : kAllAdFormats) {
        const FormatSettings& s = settings(f);
        formats[std::string(NameOf(f))] = {
            {"fill", s.fill}, {"latency", s.latency}, {"fail", s.failDisplay}, {"revenue", s.revenue}};
    }
    return {{"log", std::move(entries)},
            {"requests", requests_},
            {"network", formats},
            {"showing", views_->Dump()}};
}

}  // namespace sdk
