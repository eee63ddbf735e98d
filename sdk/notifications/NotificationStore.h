// The notification service's file in the data folder ("notifications.json"): the channel, the permission the
// player gave, and every notification still to fire. Written whole (to a new file, then renamed over the old
// one, readable by the owner only), so a crash leaves either the old schedule or the new one.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sdk/notifications/NotificationChannel.h"
#include "sdk/notifications/PermissionStatus.h"
#include "sdk/notifications/ScheduledNotification.h"

namespace sdk {

struct NotificationState {
    std::vector<NotificationChannel> channels;
    PermissionStatus permission = PermissionStatus::NotRequested;  // the last answer the player gave
    int denials = 0;                                               // a second "no" stops the asking
    int nextId = 1;
    std::vector<ScheduledNotification> scheduled;                  // in the order scheduled
};

class NotificationStore {
public:
    static constexpr const char* kFileName = "notifications.json";

    // Nothing when the file does not exist; an unreadable or malformed file gives an empty state and `error`.
    static NotificationState Load(const std::filesystem::path& file, std::string* error = nullptr);
    static bool Save(const std::filesystem::path& file, const NotificationState& state, std::string* error = nullptr);
};

}  // namespace sdk
