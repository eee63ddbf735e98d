// Events are names only here; the parameters of the other event kinds come with the outside service.
#include "game/services/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace game {
namespace {

engine::Ref<AnalyticsManager> gInstance;

}  // namespace

AnalyticsManager* AnalyticsManager::Instance() {
    return gInstance.get();
}

void AnalyticsManager::Awake() {
    if (!gInstance) gInstance = engine::Ref<AnalyticsManager>(this);
}

void AnalyticsManager::OnDestroy() {
    if (gInstance.get() == this) gInstance = engine::Ref<AnalyticsManager>();
}

void AnalyticsManager::LogEvent(const std::string& eventName) {
    sentEvents.push_back(eventName);
    engine::Log::Trace("analytics: " + eventName);
}

void AnalyticsManager::LogEventCheckPoint(const std::string& checkPoint) {
    LogEvent("check_point" + checkPoint);
}

void AnalyticsManager::Send(const std::string& eventName) {
    if (AnalyticsManager* analytics = Instance()) analytics->LogEvent(eventName);
}

void AnalyticsManager::SendCheckPoint(const std::string& checkPoint) {
    if (AnalyticsManager* analytics = Instance()) analytics->LogEventCheckPoint(checkPoint);
}

}  // namespace game
