// The game's side of the local-notification service: it registers the game's channel once a run, cancels what
// an earlier start scheduled, asks for the permission to post, and sends reminders on the channel. Reached as
// NotificationHelper::Instance() (the copy created last). Without a notification service in the world every
// call is logged and does nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "sdk/notifications/PermissionStatus.h"

namespace sdk {
class LocalNotifications;
class PermissionRequest;
}  // namespace sdk

namespace game {

class NotificationHelper : public engine::Component {
  public:
    static constexpr const char* channelID = "channel_id";
    static NotificationHelper* Instance();

    void Awake() override;
    void OnDestroy() override;

    void Initialize(bool cancelPendingNotifications);
    // One notification `timeDelayFromNowMs` from now on the game's channel; empty icons and data are left out.
    void SendNotification(const std::string& title, const std::string& text, int64_t timeDelayFromNowMs,
                          const std::string& smallIcon, const std::string& largeIcon, const std::string& customData,
                          std::optional<int64_t> repeatIntervalMs = std::nullopt);
    void RequestPermision(std::function<void(sdk::PermissionStatus)> completeMethod = {});
    engine::Routine RequestNotificationPermission(std::function<void(sdk::PermissionStatus)> completeMethod);
    bool IsPermissionGranted() const;
    // The custom data of the notification that opened the game; nothing when it was not opened from one.
    std::optional<std::string> AppWasOpenFromNotification() const;

    bool initialized = false;
    std::shared_ptr<const sdk::PermissionRequest> request;

  private:
    sdk::LocalNotifications* Service() const;
};

}  // namespace game
