// Parameters are texts and go out in the order the catalogue lists them.
#include "game/services/AnalyticsManager.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/store/LocalDateTime.h"
#include "engine/store/SaveStore.h"
#include "game/services/AnalyticsEvent.h"
#include "game/services/FirebaseManager.h"
#include "sdk/firebase/FirebaseAnalytics.h"
#include "sdk/telemetry/EventStream.h"

namespace game {
namespace {
// Turns game calls into events and user properties on the Firebase analytics service. The log
// methods build their parameters and hand a lambda to Guarded, the one place that checks for the
// service and catches what it throws. The live component puts itself in this reference in Awake,
// and the static senders reach it from there, so a send with no live manager does nothing. The
// ordered JSON type keeps keys in insertion order, so the order of the assignments is the order in
// which the parameters go out.
engine::Ref<AnalyticsManager> gAnalyticsManager;
using Params = nlohmann::ordered_json;
}  // namespace

AnalyticsManager* AnalyticsManager::Instance() { return gAnalyticsManager.get(); }

void AnalyticsManager::Awake() { gAnalyticsManager = engine::Ref<AnalyticsManager>(this); }

void AnalyticsManager::OnDestroy() {
    // Clears the slot only if it still holds this object: a newer manager may have taken it in its
    // own Awake and must stay reachable.
    if (gAnalyticsManager.get() == this) gAnalyticsManager = engine::Ref<AnalyticsManager>();
}

void AnalyticsManager::OnEnable() {
    // The handler keeps a reference that it checks on each call, not a bare this, so a ready
    // answer that comes after the component is gone does nothing.
    engine::Ref<AnalyticsManager> self(this);
    readySubscription_ = FirebaseManager::OnInitDone().Subscribe([self] {
        if (AnalyticsManager* manager = self.get()) manager->SendUserProperties();
    });
}

// Uses the id that OnEnable stored. Without this, enabling the component again would add a second
// handler and send the properties twice for one ready answer.
void AnalyticsManager::OnDisable() { FirebaseManager::OnInitDone().Unsubscribe(readySubscription_); }

// Runs send with the service. With no service set, the operation's name is logged and the call is
// dropped; a std::exception is logged with that name and goes no further, so game code needs no
// try around an event.
template <class Fn>
void AnalyticsManager::Guarded(const char* what, Fn&& send) {
    if (!analytics) {
        engine::Log::Error(std::string("analytics: no service for ") + what);
        return;
    }
    try {
        send(*analytics);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("analytics: ") + what + " failed: " + e.what());
    }
}

void AnalyticsManager::LogEvent(const std::string& eventName) {
    Guarded("LogEvent", [&](sdk::FirebaseAnalytics& a) { a.LogEvent(eventName); });
}

void AnalyticsManager::LogEventCheckPoint(const std::string& checkPoint) { LogEvent("check_point" + checkPoint); }

void AnalyticsManager::LogAdsEvent(const std::string& eventName, const std::string& placement,
                                   const std::string& error) {
    // Made an empty object at once, since a default-built value is JSON null and one path below
    // adds no key to it.
    Params params = Params::object();
    // A placement brings the error key with it even when error is left at its empty default:
    // "shop" alone goes out as placement "shop" and error "".
    if (!placement.empty()) {
        params["placement"] = placement;
        params["error"] = error;
    } else if (error.empty()) {
        params["placement"] = "";
    }
    Guarded("LogAdsEvent", [&](sdk::FirebaseAnalytics& a) { a.LogEvent(eventName, params); });
}

void AnalyticsManager::LogLevelStartEvent(const std::string& level) {
    // The nested braces build an object of one pair, {"level": "12"} for level 12.
    Guarded("LogLevelStartEvent",
            [&](sdk::FirebaseAnalytics& a) { a.LogEvent(AnalyticsEvent::LEVEL_START, Params{{"level", level}}); });
}
void AnalyticsManager::LogLevelStartNoParamEvent() {
    Guarded("LogLevelStartNoParamEvent", [&](sdk::FirebaseAnalytics& a) { a.LogEvent(AnalyticsEvent::LEVEL_START); });
}
void AnalyticsManager::LogLevelCompleteEvent(const std::string& level) {
    Guarded("LogLevelCompleteEvent",
            [&](sdk::FirebaseAnalytics& a) { a.LogEvent(AnalyticsEvent::LEVEL_COMPLETE, Params{{"level", level}}); });
}
void AnalyticsManager::LogLevelCompleteNoParamEvent() {
    Guarded("LogLevelCompleteNoParamEvent",
            [&](sdk::FirebaseAnalytics& a) { a.LogEvent(AnalyticsEvent::LEVEL_COMPLETE); });
}
void AnalyticsManager::LogLevelFailEvent(const std::string& level, const std::string& failCount) {
    // Null until the first key is assigned, which turns it into an object; level is assigned first
    // and so goes out before failcount.
    Params params;
    params["level"] = level;
    params["failcount"] = failCount;
    Guarded("LogLevelFailEvent", [&](sdk::FirebaseAnalytics& a) { a.LogEvent(AnalyticsEvent::LEVEL_FAIL, params); });
}
void AnalyticsManager::LogLevelFailNoParamEvent() {
    Guarded("LogLevelFailNoParamEvent", [&](sdk::FirebaseAnalytics& a) { a.LogEvent(AnalyticsEvent::LEVEL_FAIL); });
}
void AnalyticsManager::LogEarnVirtualCurrencyEvent(const std::string& virtualCurrencyName, const std::string& value,
                                                   const std::string& source) {
    Params params;
    params["virtualCurrencyName"] = virtualCurrencyName;
    params["value"] = value;
    params["source"] = source;
    Guarded("LogEarnVirtualCurrencyEvent",
            [&](sdk::FirebaseAnalytics& a) { a.LogEvent(AnalyticsEvent::EARN_VIRTUAL_CURRENCY, params); });
}
void AnalyticsManager::LogSpendVirtualCurrencyEvent(const std::string& virtualCurrencyName, const std::string& value,
                                                    const std::string& item_name) {
    Params params;
    params["virtualCurrencyName"] = virtualCurrencyName;
    params["value"] = value;
    params["item_name"] = item_name;
    Guarded("LogSpendVirtualCurrencyEvent",
            [&](sdk::FirebaseAnalytics& a) { a.LogEvent(AnalyticsEvent::SPEND_VIRTUAL_CURRENCY, params); });
}

void AnalyticsManager::SetUserproperties(const std::string& nameP, const std::string& valP) {
    engine::Log::Trace("SetUserproperties:" + nameP + "-" + valP);
    Guarded("SetUserproperties", [&](sdk::FirebaseAnalytics& a) { a.SetUserProperty(nameP, valP); });
}

// Works out three figures from the save store and the wall clock and sends each as text. Without a
// save store both dates read as now, so it sends level 1, retent_type 0 and days_played 1.
void AnalyticsManager::SendUserProperties() {
    engine::World& w = world();
    const engine::LocalDateTime now = engine::LocalDateTime::Now(w.wallClock());
    engine::SaveStore* saves = w.hasSaves() ? &w.saves() : nullptr;
    const engine::LocalDateTime last = saves ? saves->Load<engine::LocalDateTime>("lastTimePlay", now) : now;
    // Must come after the load above: saved earlier, last would equal now and the day test below
    // could not pass.
    if (saves) saves->Save("lastTimePlay", now);
    const engine::LocalDateTime first = saves ? saves->Load<engine::LocalDateTime>("firstTimePlay", now) : now;
    int days = 1;
    int64_t retent = 0;
    // On a changed day a stored count of 4 becomes 5, which is both saved and sent; with nothing
    // stored the result is 2.
    if (last.day != now.day) {
        days = (saves ? saves->Load<int>("days_played", 1) : 1) + 1;
        if (saves) saves->Save("days_played", days);
    }
    if (first.day != now.day) {
        // Counts whole spans of 24 hours, rounded down: 23:00 to 01:00 the next day is 7,200,000
        // ms and gives 0, while 36 hours is 129,600,000 ms and gives 1. A clock set back makes the
        // span negative, which is held at 0.
        const int64_t ms = now.ToUtcMilliseconds().value_or(0) - first.ToUtcMilliseconds().value_or(0);
        retent = ms > 0 ? ms / 86'400'000 : 0;
    }
    // The stored value plus one: 1 when nothing is stored, 8 for a stored 7.
    const int level = (saves ? saves->Load<int>("high_level", 0) : 0) + 1;
    SetUserproperties("level", std::to_string(level));
    SetUserproperties("retent_type", std::to_string(retent));
    SetUserproperties("days_played", std::to_string(days));
}

void AnalyticsManager::Send(const std::string& eventName) {
    if (AnalyticsManager* manager = Instance()) manager->LogEvent(eventName);
}

void AnalyticsManager::SendCheckPoint(const std::string& checkPoint) {
    if (AnalyticsManager* manager = Instance()) manager->LogEventCheckPoint(checkPoint);
}

std::vector<std::string> AnalyticsManager::SentEventNames() const {
    std::vector<std::string> out;
    if (!stream) return out;
    // Keeps an entry only when it is marked both as firebase and as an event, in the stream's own
    // order.
    for (const sdk::StreamEvent& e : stream->recent())
        if (e.service == "firebase" && e.kind == "event") out.push_back(e.name);
    return out;
}

}  // namespace game
