// Reads the schedule file as the game left it; the zone of the listing is the caller's TZ.
#include "sdk/notifications/NotificationsTool.h"

#include <cstdio>
#include <filesystem>

#include "engine/store/SaveStore.h"
#include "engine/store/WallTime.h"
#include "sdk/notifications/NotificationStore.h"

namespace sdk {

// Reads the saved schedule once and prints it, one notification a line, without changing the file.
// A --data-dir argument replaces the default folder, and the last one given wins. Messages go to
// stderr and the listing to stdout, so the listing can be piped on its own.
int RunNotificationsTool(const std::vector<std::string>& args) {
    std::filesystem::path dir = engine::SaveStore::DefaultDirectory();
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir" && i + 1 < args.size() && !args[i + 1].empty()) {
            dir = args[++i];
        } else {
            std::fprintf(stderr, "usage: mosaic3d tool notifications [--data-dir DIR]\n");
            return 2;
        }
    }
    const std::filesystem::path file = dir / NotificationStore::kFileName;
    std::string error;
    const NotificationState state = NotificationStore::Load(file, &error);
    // An error ends the run with 1 only when nothing is scheduled; notifications that came back
    // along with an error are still listed, and the exit code is 0.
    if (!error.empty()) {
        std::fprintf(stderr, "mosaic3d: %s\n", error.c_str());
        if (state.scheduled.empty()) return 1;
    }
    std::printf("%zu notifications scheduled in %s (permission %s)\n", state.scheduled.size(), file.c_str(),
                NameOf(state.permission));
    for (const ScheduledNotification& n : state.scheduled)
        std::printf("%s  %s  |  %s\n", engine::WallTime::FormatWithOffset(n.fireUtcMilliseconds).c_str(),
                    n.title.c_str(), n.text.c_str());
    return 0;
}

}  // namespace sdk
