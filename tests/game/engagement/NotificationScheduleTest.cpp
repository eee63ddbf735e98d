// The thirty reminders of a start, scheduled into the notification service of a fresh world whose calendar
// clock starts at the launch, in a chosen zone. Times are read back as the player's wall clock shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/store/LocalDateTime.h"
#include "engine/store/ScopedZone.h"
#include "engine/store/WallTime.h"
#include "game/engagement/NotificationConfig.h"
#include "game/engagement/NotificationHelper.h"
#include "game/engagement/NotificationManager.h"
#include "sdk/notifications/LocalNotifications.h"

namespace {

const std::vector<game::NotiContent> kTexts = {{"Come back", "Your model waits"}, {"Colour time", "Pick one"}};

class Launch {
public:
    Launch(const char* zone, const char* localNow, std::vector<game::NotiContent> texts = kTexts)
        : zone_(zone), service_({{}, std::string("unix:path=/nonexistent"), std::nullopt}) {
        launchUtc_ = *engine::LocalDateTime::ParseInstant(localNow);
        world_.wallClock().StartAt(launchUtc_, *world_.manualClock());
        service_.Attach(world_);
        Start(texts);
    }
    ~Launch() { service_.Detach(); }

    // Another start of the manager, as the next launch of the game would make.
    void Start(std::vector<game::NotiContent> texts) {
        engine::Node* node = world_.scenes().persistentScene().CreateRoot("Notifications");
        node->AddComponent<game::NotificationHelper>();
        node->AddComponent<game::NotificationManager>()->_data = game::NotificationConfig::FromContents(texts);
        world_.Step();
    }
    std::vector<std::string> LocalTimes() const {
        std::vector<std::string> out;
        for (const auto& n : service_.state().scheduled)
            out.push_back(engine::WallTime::FormatWithOffset(n.fireUtcMilliseconds));
        return out;
    }
    const sdk::LocalNotifications& service() const { return service_; }
    int64_t launchUtc() const { return launchUtc_; }

private:
    store_test::ScopedZone zone_;
    engine::World world_;
    sdk::LocalNotifications service_;
    int64_t launchUtc_ = 0;
};

TEST(NotificationScheduleTest, ALaunchAtHalfPastTenCyclesTheHourAroundIt) {
    Launch launch("Europe/Berlin", "2027-01-10T10:30:00");
    const auto times = launch.LocalTimes();
    ASSERT_EQ(times.size(), 30u);
    const std::vector<std::string> first(times.begin(), times.begin() + 6);
    EXPECT_EQ(first, (std::vector<std::string>{"2027-01-11T11:00:00+01:00", "2027-01-12T09:00:00+01:00",
                                               "2027-01-13T12:00:00+01:00", "2027-01-14T08:00:00+01:00",
                                               "2027-01-15T11:00:00+01:00", "2027-01-16T09:00:00+01:00"}));
    EXPECT_EQ(times.back(), "2027-02-09T09:00:00+01:00");
    for (const auto& n : launch.service().state().scheduled) {
        EXPECT_EQ(n.channelId, "channel_id");
        EXPECT_TRUE(n.title == "Come back" || n.title == "Colour time") << n.title;
        EXPECT_EQ(n.text, n.title == "Come back" ? "Your model waits" : "Pick one");
    }
}

TEST(NotificationScheduleTest, EarlyLaunchesAndMonthEndsRollOverCalendarDays) {
    {
        // Twenty past midnight: day 2 is an hour before the launch hour, so 23:00 of the day after.
        Launch launch("Europe/Berlin", "2027-01-10T00:20:00");
        EXPECT_EQ(launch.LocalTimes()[1], "2027-01-11T23:00:00+01:00");
        const int64_t wait = launch.service().state().scheduled[1].fireUtcMilliseconds - launch.launchUtc();
        EXPECT_EQ(wait, ((24 + 22) * 60 + 40) * 60 * 1000LL);   // a day, 22 hours and 40 minutes
    }
    {
        Launch launch("Europe/Berlin", "2027-01-31T10:30:00");   // 2027 is a common year
        const auto times = launch.LocalTimes();
        EXPECT_EQ(times[27], "2027-02-28T08:00:00+01:00");
        EXPECT_EQ(times[28], "2027-03-01T11:00:00+01:00");
        EXPECT_EQ(times[29], "2027-03-02T09:00:00+01:00");
    }
}

TEST(NotificationScheduleTest, RemindersKeepTheirWallClockHourAcrossDaylightSavingChanges) {
    struct Case {
        const char* zone;
        const char* launch;
        int day;                 // 1-based
        const char* expected;
    };
    const Case cases[] = {
        {"Europe/Berlin", "2027-03-20T10:30:00", 9, "2027-03-29T11:00:00+02:00"},    // after spring forward
        {"Europe/Berlin", "2027-03-20T10:30:00", 8, "2027-03-28T08:00:00+02:00"},    // on the change day
        {"Europe/Berlin", "2027-10-25T10:30:00", 9, "2027-11-03T11:00:00+01:00"},    // after fall back
        {"America/New_York", "2027-03-06T10:30:00", 9, "2027-03-15T11:00:00-04:00"},
        {"America/New_York", "2027-10-30T10:30:00", 9, "2027-11-08T11:00:00-05:00"},
        // 02:00 does not exist on 14 March in New York: the first time after the gap.
        {"America/New_York", "2027-03-12T03:30:00", 2, "2027-03-14T03:00:00-04:00"},
        // 01:00 happens twice on 7 November: the first, still summer time.
        {"America/New_York", "2027-11-05T02:30:00", 2, "2027-11-07T01:00:00-04:00"},
    };
    for (const Case& c : cases) {
        Launch launch(c.zone, c.launch);
        const auto times = launch.LocalTimes();
        ASSERT_EQ(times.size(), 30u);
        EXPECT_EQ(times[c.day - 1], c.expected) << c.zone << " launched " << c.launch;
        // Every reminder on the hour of the wall clock, whatever the offset that day.
        for (const std::string& t : times) EXPECT_EQ(t.substr(13, 6), ":00:00") << t;
    }
}

TEST(NotificationScheduleTest, EachStartReplacesTheWholeSchedule) {
    Launch launch("Europe/Berlin", "2027-01-10T10:30:00");
    launch.Start(kTexts);   // a second launch the same day
    EXPECT_EQ(launch.service().state().scheduled.size(), 30u);
    EXPECT_EQ(launch.service().state().channels.size(), 1u);
    EXPECT_EQ(launch.service().state().channels[0].name, "Default Channel");
}

TEST(NotificationScheduleTest, WithoutTextsEachDayLogsAnErrorAndNothingIsSent) {
    engine::Log::Clear();
    Launch launch("Europe/Berlin", "2027-01-10T10:30:00", {});
    EXPECT_TRUE(launch.service().state().scheduled.empty());
    const auto lines = engine::Log::Recent();
    const auto errors = std::count_if(lines.begin(), lines.end(), [](const engine::LogLine& l) {
        return l.level == engine::LogLevel::Error && l.text.find("there are no notification texts") != std::string::npos;
    });
    EXPECT_EQ(errors, 30);
}

}  // namespace
