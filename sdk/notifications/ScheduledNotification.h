// One notification waiting for its moment: what it says, where it goes and when (an instant, not a delay, so a
// schedule read back after a restart still fires at the same moment).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace sdk {

struct ScheduledNotification {
    int id = 0;                                    // given by the service when scheduled
    std::string channelId;
    std::string title;
    std::string text;
    int64_t fireUtcMilliseconds = 0;
    std::optional<int64_t> repeatMilliseconds;     // fires again this long after each firing
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;
};

}  // namespace sdk
