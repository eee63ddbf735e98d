// Changes are written on the next frame turn, once, however many a frame makes: a start that cancels and
// schedules thirty reminders writes the file one time.
#include "sdk/notifications/LocalNotifications.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/WallTime.h"

namespace sdk {
namespace {

// Holds channels, schedule and permission in state_ and works through them once a frame. RunFrame
// hands the calendar time to Tick, which settles due permission requests, delivers due
// notifications, polls the notifier and saves. The methods the game calls in between change state_
// in memory and mark it with dirty_, which Flush turns into a file write. Times are UTC
// milliseconds throughout.
constexpr std::size_t kDeliveredKept = 50;  // the dump shows the latest ones

}  // namespace

// The notifier reads settings_ because the parameter has already been moved from; settings_ must
// therefore stay declared before notifier_.
LocalNotifications::LocalNotifications(Settings settings)
    : settings_(std::move(settings)), notifier_(settings_.busAddress) {
    if (settings_.dataDir.empty()) return;
    std::string error;
    // The loaded state is used even when an error is reported, since it then holds whatever could
    // be read.
    state_ = NotificationStore::Load(file(), &error);
    if (!error.empty()) engine::Log::Error("notifications: " + error);
}

LocalNotifications::~LocalNotifications() {
    Detach();
    Flush();
}

void LocalNotifications::Attach(engine::World& world) {
    // Leaves the previous world first, so the object is a system of one world at a time.
    Detach();
    world_ = &world;
    AttachToWorld(world);
    world.AddSystem(engine::FrameStage::Platform, this);
}

void LocalNotifications::Detach() {
    if (world_) world_->RemoveSystem(this);
    world_ = nullptr;
    DetachFromWorld();
}

void LocalNotifications::RunFrame(engine::World& world) { Tick(world.wallClock().UtcMilliseconds()); }

std::filesystem::path LocalNotifications::file() const {
    return settings_.dataDir.empty() ? std::filesystem::path() : settings_.dataDir / NotificationStore::kFileName;
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto same = std::find_if(state_.channels.begin(), state_.channels.end(),
                             [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (same != state_.channels.end()) *same = channel;
    else state_.channels.push_back(channel);
    dirty_ = true;
}

void LocalNotifications::CancelAll() {
    // An empty schedule leaves dirty_ alone, so cancelling nothing causes no write. Ids continue
    // from nextId after a cancel and are not handed out again.
    if (state_.scheduled.empty()) return;
    state_.scheduled.clear();
    dirty_ = true;
}

// The id in the argument is overwritten. A fire time already past is accepted and falls due at the
// next Tick, except that the very first Tick drops it if it does not repeat.
int LocalNotifications::Schedule(ScheduledNotification notification) {
    const bool known = std::any_of(state_.channels.begin(), state_.channels.end(),
                                   [&](const NotificationChannel& c) { return c.id == notification.channelId; });
    if (!known) {
        engine::Log::Error("notifications: no channel \"" + notification.channelId +
                           "\" is registered; the notification is not scheduled");
        return -1;
    }
    notification.id = state_.nextId++;
    state_.scheduled.push_back(std::move(notification));
    dirty_ = true;
    return state_.scheduled.back().id;
}

std::shared_ptr<const PermissionRequest> LocalNotifications::RequestPermission(int64_t now) {
    auto request = std::make_shared<PermissionRequest>();
    // Only these two states answer at once; after a first refusal the player can be asked again.
    if (state_.permission == PermissionStatus::Allowed ||
        state_.permission == PermissionStatus::DeniedAndDontAskAgain) {
        request->status_ = state_.permission;   // remembered: the player is not asked again
        return request;
    }
    // With kAnswerSeconds at 1.0, a request made at 5000 is due at 6000. The caller holds the same
    // object as requests_, so it sees the status change when Settle runs.
    request->answerDueUtcMs_ = now + static_cast<int64_t>(std::llround(kAnswerSeconds * 1000.0));
    requests_.push_back(request);
    return request;
}

void LocalNotifications::SetPlayerAnswer(PlayerAnswer answer) { answer_ = answer; }

void LocalNotifications::Settle(PermissionRequest& request) {
    if (answer_ == PlayerAnswer::Grant) {
        state_.permission = PermissionStatus::Allowed;
    } else {
        ++state_.denials;
        // The first refusal gives Denied, the second DeniedAndDontAskAgain. The count is saved
        // with the state, so refusals in separate runs add up.
        state_.permission = state_.denials >= 2 ? PermissionStatus::DeniedAndDontAskAgain : PermissionStatus::Denied;
    }
    request.status_ = state_.permission;
    dirty_ = true;
    engine::Log::Trace(std::string("notifications: permission ") + NameOf(state_.permission));
}

// Handles one due notification, which is used up whether or not it could be shown; shown records
// the difference. It must be called only when the fire time is not after now.
void LocalNotifications::Deliver(ScheduledNotification& n, int64_t now) {
    bool shown = false;
    if (state_.permission != PermissionStatus::Allowed)
        engine::Log::Trace("notifications: \"" + n.title + "\" falls due but notifications are not allowed (" +
                           NameOf(state_.permission) + ")");
    else
        shown = notifier_.Show(kAppName, n.title, n.text);
    // Recorded before the fire time moves on, so the entry keeps the instant that fell due.
    delivered_.push_back({n.id, n.title, n.text, n.fireUtcMilliseconds, shown});
    if (delivered_.size() > kDeliveredKept) delivered_.erase(delivered_.begin());
    if (n.repeatMilliseconds) {
        // Jumps to the first firing after now, so several missed firings give one delivery. Fire
        // time 1000, repeat 500 and now 2300 give 1300 / 500 + 1 = 3 steps and a new time of 2500.
        // The repeat must not be zero, as it is the divisor.
        const int64_t steps = (now - n.fireUtcMilliseconds) / *n.repeatMilliseconds + 1;
        n.fireUtcMilliseconds += steps * *n.repeatMilliseconds;
    }
}

void LocalNotifications::Tick(int64_t now) {
    if (firstTick_) {
        firstTick_ = false;
        // What fell due while the game was not running had nothing to show it on this desktop.
        const auto missed = std::erase_if(state_.scheduled, [now](const ScheduledNotification& n) {
            // Repeating notifications are kept: they fire once below and then move to their next
            // time.
            return !n.repeatMilliseconds && n.fireUtcMilliseconds <= now;
        });
        if (missed > 0) {
            engine::Log::Trace("notifications: " + std::to_string(missed) +
                               " reminders fell due while the game was not running");
            dirty_ = true;
        }
    }
    // Requests are settled before the schedule is walked, so a permission granted in this turn
    // already counts for notifications due now. While the answer is Wait a request stays, even
    // past its due time, and is settled on the first Tick after the answer changes.
    std::erase_if(requests_, [&](const std::shared_ptr<PermissionRequest>& request) {
        if (answer_ == PlayerAnswer::Wait || now < request->answerDueUtcMs_) return false;
        Settle(*request);
        return true;
    });
    bool fired = false;
    for (ScheduledNotification& n : state_.scheduled) {
        if (n.fireUtcMilliseconds > now) continue;
        fired = true;
        Deliver(n, now);   // a repeating one moves on to its next firing
    }
    if (fired) {
        // Deliver has moved the repeating ones past now, so whatever is still due here is a
        // delivered one-time notification.
        std::erase_if(state_.scheduled, [now](const ScheduledNotification& n) { return n.fireUtcMilliseconds <= now; });
        dirty_ = true;
    }
    notifier_.Poll();
    Flush();
}

void LocalNotifications::Flush() {
    if (!dirty_ || settings_.dataDir.empty()) return;
    // Cleared before the write, so a failing save is logged once and tried again after the next
    // change, not on every frame.
    dirty_ = false;
    std::string error;
    if (!NotificationStore::Save(file(), state_, &error)) engine::Log::Error("notifications: " + error);
}

nlohmann::json LocalNotifications::Dump() const {
    nlohmann::json channels = nlohmann::json::array();
    for (const NotificationChannel& c : state_.channels)
        channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
    nlohmann::json scheduled = nlohmann::json::array();
    for (const ScheduledNotification& n : state_.scheduled)
        scheduled.push_back({{"id", n.id},
                             {"fireTime", engine::WallTime::FormatWithOffset(n.fireUtcMilliseconds)},
                             {"fireUtcMilliseconds", n.fireUtcMilliseconds},
                             {"title", n.title},
                             {"text", n.text},
                             {"channel", n.channelId}});
    nlohmann::json delivered = nlohmann::json::array();
    for (const Delivered& d : delivered_)
        delivered.push_back({{"id", d.id}, {"title", d.title}, {"text", d.text}, {"shown", d.shown}});
    // Indexed by the enum value, so the order must match PlayerAnswer: Grant, Deny, Wait.
    const char* answers[] = {"grant", "deny", "pending"};
    // The permission comes from status(), so it reads as pending while a request is open, whatever
    // answer is stored.
    return {{"channels", channels},
            {"permission", NameOf(status())},
            {"playerAnswer", answers[static_cast<int>(answer_)]},
            {"pendingRequests", requests_.size()},
            {"scheduled", scheduled},
            {"delivered", delivered},
            {"desktop", {{"connected", notifier_.connected()},
                         {"answered", notifier_.answered()},
                         {"failed", notifier_.failed()}}},
            {"openedFrom", settings_.openedFromNotification ? nlohmann::json(*settings_.openedFromNotification)
                                                            : nlohmann::json(nullptr)}};
}

}  // namespace sdk
