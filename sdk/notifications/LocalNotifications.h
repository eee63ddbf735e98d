// The local-notification service of the desktop: channels, a schedule of notifications by fire instant kept in
// the data folder, the permission request, and the notification that opened the game. While the game runs,
// each notification that falls due is shown through the desktop's notification service (DesktopNotifier)
// when the player has allowed notifications; one that fell due while the game was not running is dropped, as
// there was nothing to show it. The calendar clock drives everything: fire times, and the moment the player's
// answer to a permission request arrives.
//
// The desktop has no permission dialog of its own: the player's answer is a setting (allow by default, after
// kAnswerSeconds), which scripts steer with `notifications permission grant|deny|pending`. As on a phone, an
// allowed permission is remembered, and the second refusal means "don't ask again".
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/platform/WorldService.h"
#include "sdk/notifications/DesktopNotifier.h"
#include "sdk/notifications/NotificationStore.h"
#include "sdk/notifications/PermissionRequest.h"

namespace sdk {

class LocalNotifications final : public engine::WorldService<LocalNotifications>, public engine::FrameSystem {
public:
    enum class PlayerAnswer { Grant, Deny, Wait };
    static constexpr double kAnswerSeconds = 1.0;
    static constexpr const char* kAppName = "Mosaic 3D";

    struct Settings {
        std::filesystem::path dataDir;                 // empty: the schedule lives in memory only
        std::optional<std::string> busAddress;         // unset: the desktop's session bus, if any
        std::optional<std::string> openedFromNotification;  // the custom data of the notification that opened us
    };
    struct Delivered {
        int id;
        std::string title;
        std::string text;
        int64_t fireUtcMilliseconds;
        bool shown;                                    // sent to the desktop (false: not allowed, or no bus)
    };

    explicit LocalNotifications(Settings settings = {});
    ~LocalNotifications();                             // writes a pending change

    void RegisterChannel(const NotificationChannel& channel);   // replaces a channel of the same id
    void CancelAll();                                  // every scheduled notification
    // The id of the scheduled notification; -1 (logged) when its channel was never registered.
    int Schedule(ScheduledNotification notification);
    std::shared_ptr<const PermissionRequest> RequestPermission(int64_t nowUtcMilliseconds);
    PermissionStatus permission() const { return state_.permission; }   // the player's last answer
    // As a new look at the permission would report it: RequestPending while the player is being asked.
    PermissionStatus status() const { return requests_.empty() ? state_.permission : PermissionStatus::RequestPending; }
    void SetPlayerAnswer(PlayerAnswer answer);         // takes effect for a pending request too
    PlayerAnswer playerAnswer() const { return answer_; }
    std::optional<std::string> LastNotificationIntent() const { return settings_.openedFromNotification; }

    // Found by the game as LocalNotifications::Of(world); its turn runs at the platform stage of each frame.
    void Attach(engine::World& world);
    void Detach();
    void RunFrame(engine::World& world) override;     // Tick with the world's calendar clock
    void Tick(int64_t nowUtcMilliseconds);             // the frame's turn: answers, due notifications, saving
    void Flush();                                      // writes the file now when something changed

    const NotificationState& state() const { return state_; }
    const std::vector<Delivered>& delivered() const { return delivered_; }
    const DesktopNotifier& notifier() const { return notifier_; }
    std::filesystem::path file() const;                // empty without a data folder
    nlohmann::json Dump() const;

private:
    void Settle(PermissionRequest& request);
    void Deliver(ScheduledNotification& notification, int64_t now);

    Settings settings_;
    NotificationState state_;
    DesktopNotifier notifier_;
    PlayerAnswer answer_ = PlayerAnswer::Grant;
    std::vector<std::shared_ptr<PermissionRequest>> requests_;   // pending ones
    std::vector<Delivered> delivered_;
    engine::World* world_ = nullptr;
    bool dirty_ = false;
    bool firstTick_ = true;
};

}  // namespace sdk
