// The permission routine waits on the request once a frame; scheduling never waits for it.
#include "game/engagement/NotificationHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "sdk/notifications/LocalNotifications.h"

namespace game {
namespace {

// The static inside the function is built on first use, so the reference does not depend on the
// initialization order of other globals.
engine::Ref<NotificationHelper>& Current() {
    static engine::Ref<NotificationHelper> current;
    return current;
}

}  // namespace

NotificationHelper* NotificationHelper::Instance() { return Current().get(); }

void NotificationHelper::Awake() { Current() = engine::Ref<NotificationHelper>(this); }

void NotificationHelper::OnDestroy() {
    // Only the current holder clears the reference; an older copy destroyed later leaves the newer
    // one registered.
    if (Current().get() == this) Current() = {};
}

sdk::LocalNotifications* NotificationHelper::Service() const {
    sdk::LocalNotifications* service = sdk::LocalNotifications::Of(world());
    if (!service) engine::Log::Error("NotificationHelper: no local-notification service in this run");
    return service;
}

// Must run before reminders are scheduled, as NotificationManager::Start does: with
// `cancelPendingNotifications` set, CancelAll would otherwise wipe the new ones. Only the channel
// registration is limited to the first call; the cancelling and the permission request happen on
// each call.
void NotificationHelper::Initialize(bool cancelPendingNotifications) {
    sdk::LocalNotifications* service = Service();
    if (!service) return;
    if (!initialized) {
        // Set only once a service was found, so a call without one leaves the registration to a
        // later call.
        initialized = true;
        service->RegisterChannel({channelID, "Default Channel", "Generic notifications", sdk::Importance::High});
    }
    if (cancelPendingNotifications) service->CancelAll();
    StartCoroutine(RequestNotificationPermission({}));
}

void NotificationHelper::SendNotification(const std::string& title, const std::string& text,
                                          int64_t timeDelayFromNowMs, const std::string& smallIcon,
                                          const std::string& largeIcon, const std::string& customData,
                                          std::optional<int64_t> repeatIntervalMs) {
    sdk::LocalNotifications* service = Service();
    if (!service) return;
    sdk::ScheduledNotification n;
    n.channelId = channelID;
    n.title = title;
    n.text = text;
    // The service takes an absolute UTC instant, so the delay is added to the current time: a
    // delay of 3,600,000 fires one hour from now.
    n.fireUtcMilliseconds = world().wallClock().UtcMilliseconds() + timeDelayFromNowMs;
    n.repeatMilliseconds = repeatIntervalMs;
    // The large icon goes along only with a small one; given alone it is ignored.
    if (!smallIcon.empty()) {
        n.smallIcon = smallIcon;
        n.largeIcon = largeIcon;
    }
    if (!customData.empty()) n.customData = customData;
    service->Schedule(std::move(n));
}

void NotificationHelper::RequestPermision(std::function<void(sdk::PermissionStatus)> completeMethod) {
    StartCoroutine(RequestNotificationPermission(std::move(completeMethod)));
}

// Without a service the routine ends early and `completeMethod` is never called, so callers cannot
// count on an answer.
engine::Routine NotificationHelper::RequestNotificationPermission(
    std::function<void(sdk::PermissionStatus)> completeMethod) {
    sdk::LocalNotifications* service = Service();
    if (!service) co_return;
    // The member holds the latest request, which IsPermissionGranted reads. A second call may
    // replace it during the wait, so the routine keeps its own copy and reports the status of the
    // request it made.
    request = service->RequestPermission(world().wallClock().UtcMilliseconds());
    // A plain pointer in the wait: the request is kept alive by `mine` for as long as the routine runs.
    const std::shared_ptr<const sdk::PermissionRequest> mine = request;
    const sdk::PermissionRequest* pending = mine.get();
    // Any status other than pending ends the wait, so a refusal reaches the callback as well as a
    // grant.
    co_await engine::WaitUntil([pending] { return pending->Status() != sdk::PermissionStatus::RequestPending; });
    if (completeMethod) completeMethod(mine->Status());
}

// False before the first request, while one is pending, and after a refusal.
bool NotificationHelper::IsPermissionGranted() const {
    return request && request->Status() == sdk::PermissionStatus::Allowed;
}

std::optional<std::string> NotificationHelper::AppWasOpenFromNotification() const {
    // Asks for the service directly instead of through Service(), so a missing one gives an empty
    // result without an error in the log.
    const sdk::LocalNotifications* service = sdk::LocalNotifications::Of(world());
    return service ? service->LastNotificationIntent() : std::nullopt;
}

}  // namespace game
