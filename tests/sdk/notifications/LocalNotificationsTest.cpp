// The notification service as the game meets it: the schedule kept across restarts, the permission flow on
// the calendar clock, and delivery through a private session bus to a stand-in notification service.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "sdk/notifications/LocalNotifications.h"
#include "sdk/notifications/PrivateSessionBus.h"

using sdk::LocalNotifications;
using sdk::PermissionStatus;

namespace {

// The tests pass their own time to the service as offsets from this instant, so results do not
// depend on the day they run.
constexpr int64_t kNow = 1805000000000;  // an instant in 2027
constexpr int64_t kSecond = 1000;

// The process id in the name keeps test processes that run side by side from deleting each other's
// folders; removing the folder first clears what an earlier process with the same id left.
std::filesystem::path Scratch(const std::string& name) {
    const char* base = std::getenv("MOSAIC_TEST_TMP");
    auto dir = (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
               ("notifications-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The default address leads to no bus, so a test that does not ask for one cannot put
// notifications on the desktop of whoever runs it.
LocalNotifications::Settings InFolder(const std::filesystem::path& dir,
                                      std::optional<std::string> bus = std::string("unix:path=/nonexistent")) {
    return {dir, std::move(bus), std::nullopt};
}

// The id is left unset, since Schedule hands it out. The text is derived from the title, so a test
// can check both from one string.
sdk::ScheduledNotification Reminder(const std::string& title, int64_t fire) {
    sdk::ScheduledNotification n;
    n.channelId = "channel_id";
    n.title = title;
    n.text = title + " text";
    n.fireUtcMilliseconds = fire;
    return n;
}

// The steps depend on their order: the request starts the wait, and the tick a second later brings
// the answer. The ASSERT only leaves this helper, so after a failure the calling test still runs
// on.
void AllowAndChannel(LocalNotifications& service) {
    service.RegisterChannel({"channel_id", "Default Channel", "Generic notifications", sdk::Importance::High});
    service.RequestPermission(kNow);
    service.Tick(kNow + 1 * kSecond);
    ASSERT_EQ(service.permission(), PermissionStatus::Allowed);
}

TEST(LocalNotificationsTest, TheScheduleSurvivesARestartAndWhatFellDueMeanwhileIsDropped) {
    const auto dir = Scratch("restart");
    {
        // The inner scope ends this service before the next one opens the same folder, as a
        // restart of the game would.
        LocalNotifications service(InFolder(dir));
        AllowAndChannel(service);
        EXPECT_EQ(service.Schedule(Reminder("later", kNow + 3600 * kSecond)), 1);
        service.Schedule(Reminder("soon", kNow + 60 * kSecond));
        EXPECT_EQ(service.Schedule({.channelId = "unknown", .title = "x"}), -1);  // no such channel: refused
        // Two seconds in, neither reminder is due, so both must still be there after the restart.
        service.Tick(kNow + 2 * kSecond);
    }
    LocalNotifications again(InFolder(dir));
    // Two and not three: the reminder for the unknown channel was never stored.
    ASSERT_EQ(again.state().scheduled.size(), 2u);
    EXPECT_EQ(again.state().scheduled[0].title, "later");
    EXPECT_EQ(again.permission(), PermissionStatus::Allowed);   // remembered: no new question
    EXPECT_EQ(again.RequestPermission(kNow)->Status(), PermissionStatus::Allowed);
    // Restarted two minutes later: "soon" fell due while nothing ran.
    again.Tick(kNow + 120 * kSecond);
    // "soon" was due at 60 seconds, and the first tick after the restart comes at 120. It leaves
    // the schedule without being recorded as delivered, while "later", due after an hour, stays.
    ASSERT_EQ(again.state().scheduled.size(), 1u);
    EXPECT_TRUE(again.delivered().empty());
    again.CancelAll();
    EXPECT_TRUE(again.state().scheduled.empty());
}

TEST(LocalNotificationsTest, AMalformedScheduleFileStartsEmptyAndIsReplaced) {
    const auto dir = Scratch("malformed");
    // The first entry's id is text instead of a number. The second is due 100 seconds after kNow.
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // service reads it.
    std::ofstream(dir / "notifications.json") << "{\"scheduled\": [{\"id\": \"one\"}, {\"id\": 2, "
                                                  "\"fireUtcMilliseconds\": 1805000100000, \"title\": \"kept\"}]}";
    LocalNotifications service(InFolder(dir));
    ASSERT_EQ(service.state().scheduled.size(), 1u);   // the bad entry is dropped, the good one kept
    EXPECT_EQ(service.state().scheduled[0].title, "kept");
    // Here the file as a whole does not parse, so no entry can be saved; the service still has to
    // start, with an empty schedule.
    std::ofstream(dir / "notifications.json") << "not json";
    LocalNotifications broken(InFolder(dir));
    EXPECT_TRUE(broken.state().scheduled.empty());
}

TEST(LocalNotificationsTest, ThePermissionAnswerFollowsThePlayerAndTheClock) {
    LocalNotifications service(InFolder({}));
    // The returned request is live: later ticks change its status, so the same object is checked
    // throughout.
    auto first = service.RequestPermission(kNow);
    EXPECT_EQ(first->Status(), PermissionStatus::RequestPending);
    // One millisecond short of the second after which AllowAndChannel gets its answer.
    service.Tick(kNow + 999);
    EXPECT_EQ(first->Status(), PermissionStatus::RequestPending);   // the player takes a moment
    service.SetPlayerAnswer(LocalNotifications::PlayerAnswer::Wait);
    service.Tick(kNow + 3600 * kSecond);
    EXPECT_EQ(first->Status(), PermissionStatus::RequestPending);   // no answer yet, however long
    service.SetPlayerAnswer(LocalNotifications::PlayerAnswer::Deny);
    // The new answer counts at the next tick, without a new request.
    service.Tick(kNow + 3601 * kSecond);
    EXPECT_EQ(first->Status(), PermissionStatus::Denied);
    // Asked again and refused again: never asked after that.
    auto second = service.RequestPermission(kNow + 3602 * kSecond);
    service.Tick(kNow + 3604 * kSecond);
    EXPECT_EQ(second->Status(), PermissionStatus::DeniedAndDontAskAgain);
    service.SetPlayerAnswer(LocalNotifications::PlayerAnswer::Grant);
    // The final refusal is returned at once, with no tick in between, even though the player would
    // now grant it.
    EXPECT_EQ(service.RequestPermission(kNow)->Status(), PermissionStatus::DeniedAndDontAskAgain);
    // A reminder that falls due now is not shown.
    service.RegisterChannel({"channel_id", "Default Channel", "", sdk::Importance::High});
    service.Schedule(Reminder("quiet", kNow + 3605 * kSecond));
    service.Tick(kNow + 3605 * kSecond);
    // The list records reminders that fell due, shown or not, so the shown flag has to be checked
    // as well.
    ASSERT_EQ(service.delivered().size(), 1u);
    EXPECT_FALSE(service.delivered()[0].shown);
}

TEST(LocalNotificationsTest, WithoutASessionBusNothingIsShownAndNothingFails) {
    LocalNotifications service(InFolder({}, std::string("unix:path=/nonexistent/bus")));
    AllowAndChannel(service);
    service.Schedule(Reminder("nowhere", kNow + 5 * kSecond));
    service.Tick(kNow + 5 * kSecond);
    ASSERT_EQ(service.delivered().size(), 1u);
    EXPECT_FALSE(service.delivered()[0].shown);
    EXPECT_FALSE(service.notifier().connected());
    // A reminder that could not be shown is still used up; it is not kept for another try.
    EXPECT_TRUE(service.state().scheduled.empty());
}

TEST(LocalNotificationsTest, AReminderFallingDueReachesTheDesktopsNotificationService) {
    const auto dir = Scratch("dbus");
    notifications_test::PrivateSessionBus bus(dir);
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    // The service uses the private bus's address, so the calls stay off the real session bus.
    LocalNotifications service(InFolder({}, bus.address()));
    AllowAndChannel(service);
    {
        // A bus without the service: the call is refused, and the game goes on.
        service.Schedule(Reminder("unheard", kNow + 2 * kSecond));
        service.Tick(kNow + 2 * kSecond);
        // The refusal arrives some time after the call, so this polls for up to 200 x 10 ms, about
        // two seconds, and stops at the first failure. Ticking with an unchanged time lets the
        // service take in replies without making anything else due.
        for (int i = 0; i < 200 && service.notifier().failed() == 0; ++i) {
            service.Tick(kNow + 2 * kSecond);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(service.notifier().failed(), 1);
    }
    // Started only after the first call has failed, so "unheard" cannot be among the calls it
    // records.
    notifications_test::StandInNotificationService desktop(bus.address());
    ASSERT_TRUE(desktop.ready());
    service.Schedule(Reminder("Your canvas is waiting", kNow + 60 * kSecond));
    service.Schedule(Reminder("Tomorrow", kNow + 86400 * kSecond));
    // One second early: nothing may have been answered yet.
    service.Tick(kNow + 59 * kSecond);
    EXPECT_EQ(service.notifier().answered(), 0);
    service.Tick(kNow + 60 * kSecond);
    for (int i = 0; i < 200 && service.notifier().answered() == 0; ++i) {
        service.Tick(kNow + 60 * kSecond);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(service.notifier().answered(), 1);
    const auto calls = desktop.calls();
    // Only the reminder due at 60 seconds. A second call would mean that the repeated ticks sent
    // it again or that tomorrow's went out early.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].app, "Mosaic 3D");
    EXPECT_EQ(calls[0].summary, "Your canvas is waiting");
    EXPECT_EQ(calls[0].body, "Your canvas is waiting text");
    EXPECT_EQ(service.state().scheduled.size(), 1u);   // tomorrow's still waits
}

}  // namespace
