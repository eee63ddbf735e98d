// Analytics events. The outside service is not wired yet: every event is written to the log as
// "analytics: NAME" and kept in order, so flows that report can be checked.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class AnalyticsManager : public engine::Component {
  public:
    static AnalyticsManager* Instance();

    std::vector<std::string> sentEvents;  // oldest first

    void Awake() override;
    void OnDestroy() override;
    void LogEvent(const std::string& eventName);
    void LogEventCheckPoint(const std::string& checkPoint);  // "check_point" + checkPoint

    // LogEvent through the instance, when there is one.
    static void Send(const std::string& eventName);
    static void SendCheckPoint(const std::string& checkPoint);
};

}  // namespace game
