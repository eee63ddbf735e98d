// One request for the permission to post notifications. Its status stays RequestPending until the player (or
// the platform's remembered answer) settles it; the notification service updates it on its frame turn.
#pragma once
#include <cstdint>

#include "sdk/notifications/PermissionStatus.h"

namespace sdk {

class PermissionRequest {
public:
    PermissionStatus Status() const { return status_; }

private:
    friend class LocalNotifications;
    PermissionStatus status_ = PermissionStatus::RequestPending;
    int64_t answerDueUtcMs_ = 0;   // when the player's answer arrives
};

}  // namespace sdk
