// Each entry is read field by field with its type checked: one bad entry is dropped with an error, the rest
// of the schedule stays.
#include "sdk/notifications/NotificationStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJsonReader.h"
#include "engine/core/Log.h"

namespace sdk {
namespace {

using nlohmann::json;

// Converts the notification state to JSON and back. Load begins with a default state and fills in
// what it can read, so the caller gets a usable state even when an error is set. Save writes a
// whole new file beside the old one and then renames it over. The keys written by Save and
// WriteEntry must match those read by Load and ReadEntry. The next id is not stored but worked out
// from the loaded entries.
const char* ImportanceName(Importance importance) {
    switch (importance) {
        case Importance::Low:
            return "low";
        case Importance::High:
            return "high";
        default:
            return "default";
    }
}

// Unknown names and the empty text of a missing field both become Default.
Importance ImportanceFromName(const std::string& name) {
    if (name == "low") return Importance::Low;
    if (name == "high") return Importance::High;
    return Importance::Default;
}

// A missing field and one of another type both read as empty text, so callers need no check of
// their own.
std::string Text(const json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only the id and the fire time are required, both as whole numbers; without them the result is
// empty and Load counts the entry as dropped.
std::optional<ScheduledNotification> ReadEntry(const json& entry) {
    if (!entry.is_object()) return std::nullopt;
    auto fire = entry.find("fireUtcMilliseconds");
    auto id = entry.find("id");
    if (fire == entry.end() || !fire->is_number_integer() || id == entry.end() || !id->is_number_integer())
        return std::nullopt;
    ScheduledNotification n;
    n.id = id->get<int>();
    n.fireUtcMilliseconds = fire->get<int64_t>();
    n.channelId = Text(entry, "channelId");
    n.title = Text(entry, "title");
    n.text = Text(entry, "text");
    n.smallIcon = Text(entry, "smallIcon");
    n.largeIcon = Text(entry, "largeIcon");
    n.customData = Text(entry, "customData");
    // A repeat of zero or less is ignored and the notification becomes a one-time one; the
    // interval is later used as a divisor when the next firing is computed.
    if (auto repeat = entry.find("repeatMilliseconds"); repeat != entry.end() && repeat->is_number_integer() &&
                                                        repeat->get<int64_t>() > 0)
        n.repeatMilliseconds = repeat->get<int64_t>();
    return n;
}

json WriteEntry(const ScheduledNotification& n) {
    json entry = {{"id", n.id},
                  {"channelId", n.channelId},
                  {"title", n.title},
                  {"text", n.text},
                  {"fireUtcMilliseconds", n.fireUtcMilliseconds},
                  {"smallIcon", n.smallIcon},
                  {"largeIcon", n.largeIcon},
                  {"customData", n.customData}};
    // The key is left out for a one-time notification, which the reader takes as no repeat.
    if (n.repeatMilliseconds) entry["repeatMilliseconds"] = *n.repeatMilliseconds;
    return entry;
}

}  // namespace

NotificationState NotificationStore::Load(const std::filesystem::path& file, std::string* error) {
    NotificationState state;
    std::error_code ec;
    // A missing file is the normal first run: defaults and no error.
    if (!std::filesystem::exists(file, ec)) return state;
    std::string why;
    std::optional<json> doc = engine::BoundedJsonReader::ParseFile(file, engine::BoundedJsonReader::kSave, &why);
    if (!doc || !doc->is_object()) {
        // Either the text parsed but its top level is not an object, or the parser's own reason is
        // passed on.
        if (error) *error = "the notification schedule " + file.string() + " is " +
                            (doc ? engine::BoundedJsonReader::Describe(*doc) + ", not an object" : why);
        return state;
    }
    if (auto channels = doc->find("channels"); channels != doc->end() && channels->is_array())
        for (const json& c : *channels)
            if (c.is_object() && !Text(c, "id").empty())
                state.channels.push_back({Text(c, "id"), Text(c, "name"), Text(c, "description"),
                                          ImportanceFromName(Text(c, "importance"))});
    // An unreadable permission falls back to NotRequested, so the player can be asked again.
    state.permission = PermissionStatusFromName(Text(*doc, "permission")).value_or(PermissionStatus::NotRequested);
    if (auto denials = doc->find("denials"); denials != doc->end() && denials->is_number_integer())
        state.denials = std::max(0, denials->get<int>());
    int dropped = 0;
    if (auto list = doc->find("scheduled"); list != doc->end() && list->is_array()) {
        for (const json& entry : *list) {
            if (std::optional<ScheduledNotification> n = ReadEntry(entry)) {
                // Keeps new ids above every loaded one: entries 3 and 7 make the next id 8.
                state.nextId = std::max(state.nextId, n->id + 1);
                state.scheduled.push_back(std::move(*n));
            } else {
                ++dropped;
            }
        }
    }
    if (dropped > 0 && error)
        *error = std::to_string(dropped) + " entries of " + file.string() + " are malformed and were dropped";
    return state;
}

bool NotificationStore::Save(const std::filesystem::path& file, const NotificationState& state, std::string* error) {
    json channels = json::array();
    for (const NotificationChannel& c : state.channels)
        channels.push_back({{"id", c.id},
                            {"name", c.name},
                            {"description", c.description},
                            {"importance", ImportanceName(c.importance)}});
    json scheduled = json::array();
    for (const ScheduledNotification& n : state.scheduled) scheduled.push_back(WriteEntry(n));
    const json doc = {{"channels", channels},
                      {"permission", NameOf(state.permission)},
                      {"denials", state.denials},
                      {"scheduled", scheduled}};
    const std::string text = engine::BoundedJsonReader::DumpSafe(doc, 2) + "\n";
    // The temporary file lies in the same folder, so the rename stays within one file system and
    // replaces the old file in a single step.
    const std::filesystem::path temp = file.string() + ".new";
    // Truncation clears what an interrupted save may have left; a newly created file is readable
    // and writable by its owner alone.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    if (ok) {
        std::size_t written = 0;
        while (ok && written < text.size()) {
            // A write may take only part of the text, so the loop goes on from what was written;
            // an interrupted call is repeated.
            const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) written += static_cast<std::size_t>(n);
        }
        // The calls stand before "&& ok" so that they run even after a failed write, or the
        // descriptor would stay open. Syncing before the rename keeps a power cut from leaving the
        // final name on incomplete data.
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
    }
    // Reached only when every byte was written and synced; otherwise the previous schedule stays
    // in place.
    if (ok) ok = std::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok) {
        if (error) *error = "the notification schedule could not be written to " + file.string() + ": " +
                            std::strerror(errno);
        std::error_code ec;
        // The overload with an error code does not throw, also when the file was never created.
        std::filesystem::remove(temp, ec);
    }
    return ok;
}

}  // namespace sdk
