// The one component that sends analytics events and user properties. Every operation catches what the
// service raises, logs it and carries on. When the platform reports ready it sends the user properties
// "level", "retent_type" and "days_played" (compared by day of the month, as the reports were built for).
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace sdk {
class FirebaseAnalytics;
class EventStream;
}  // namespace sdk

namespace game {

class AnalyticsManager : public engine::Component {
public:
    static AnalyticsManager* Instance();

    sdk::FirebaseAnalytics* analytics = nullptr;   // set by the services template
    sdk::EventStream* stream = nullptr;            // what was sent, for the dump and tests

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void LogEvent(const std::string& eventName);
    void LogEventCheckPoint(const std::string& checkPoint);   // "check_point" + checkPoint
    void LogAdsEvent(const std::string& eventName, const std::string& placement, const std::string& error = "");
    void LogLevelStartEvent(const std::string& level);
    void LogLevelStartNoParamEvent();
    void LogLevelCompleteEvent(const std::string& level);
    void LogLevelCompleteNoParamEvent();
    void LogLevelFailEvent(const std::string& level, const std::string& failCount);
    void LogLevelFailNoParamEvent();
    void LogEarnVirtualCurrencyEvent(const std::string& virtualCurrencyName, const std::string& value,
                                     const std::string& source);
    void LogSpendVirtualCurrencyEvent(const std::string& virtualCurrencyName, const std::string& value,
                                      const std::string& item_name);
    void SetUserproperties(const std::string& nameP, const std::string& valP);

    void SendUserProperties();   // the step run on the platform's ready answer

    // LogEvent and LogEventCheckPoint through the instance, when there is one.
    static void Send(const std::string& eventName);
    static void SendCheckPoint(const std::string& checkPoint);
    // Names of the events sent this run (oldest first, the last 200).
    std::vector<std::string> SentEventNames() const;

private:
    template <class Fn>
    void Guarded(const char* what, Fn&& send);
    uint64_t readySubscription_ = 0;
};

}  // namespace game
