// Wall-clock times across daylight-saving changes, in two zones whose rules differ (Europe/Berlin changes at
// 01:00 UTC on the last Sundays of March and October; America/New_York at 02:00 local on the second Sunday of
// March and the first of November).
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/store/LocalDateTime.h"
#include "engine/store/ScopedZone.h"
#include "engine/store/WallTime.h"

using engine::LocalDateTime;
using engine::WallTime;

namespace {

int64_t Utc(const char* iso) { return *LocalDateTime::ParseInstant(iso); }

TEST(WallTimeTest, LocalTimesBecomeTheirInstantsAroundEachChange) {
    struct Case {
        const char* zone;
        LocalDateTime local;
        const char* utc;
        const char* why;
    };
    const Case cases[] = {
        {"Europe/Berlin", {2027, 3, 27, 11, 0, 0, 0}, "2027-03-27T10:00Z", "winter time, the day before"},
        {"Europe/Berlin", {2027, 3, 28, 11, 0, 0, 0}, "2027-03-28T09:00Z", "summer time, the day of the change"},
        {"Europe/Berlin", {2027, 3, 28, 2, 0, 0, 0}, "2027-03-28T01:00Z", "skipped: the first time after, 03:00"},
        {"Europe/Berlin", {2027, 3, 28, 2, 30, 0, 0}, "2027-03-28T01:00Z", "inside the gap: still 03:00"},
        {"Europe/Berlin", {2027, 10, 31, 2, 30, 0, 0}, "2027-10-31T00:30Z", "repeated: its first, summer occurrence"},
        {"Europe/Berlin", {2027, 10, 31, 3, 0, 0, 0}, "2027-10-31T02:00Z", "after the repeat: winter time"},
        {"America/New_York", {2027, 3, 14, 2, 0, 0, 0}, "2027-03-14T07:00Z", "skipped: 03:00 EDT"},
        {"America/New_York", {2027, 3, 14, 11, 0, 0, 0}, "2027-03-14T15:00Z", "EDT"},
        {"America/New_York", {2027, 11, 7, 1, 30, 0, 0}, "2027-11-07T05:30Z", "repeated: the EDT occurrence"},
        {"America/New_York", {2027, 11, 7, 11, 0, 0, 0}, "2027-11-07T16:00Z", "EST"},
    };
    for (const Case& c : cases) {
        store_test::ScopedZone zone(c.zone);
        EXPECT_EQ(WallTime::ToUtc(c.local), Utc(c.utc)) << c.zone << " " << c.local.ToIso() << ": " << c.why;
    }
}

TEST(WallTimeTest, CalendarStepsCountDaysNotSeconds) {
    store_test::ScopedZone zone("Europe/Berlin");
    // 24 hours after 10:30 on the day before the spring change is 11:30 local; a calendar day later is 10:30.
    const LocalDateTime eve{2027, 3, 27, 10, 30, 0, 0};
    EXPECT_EQ(WallTime::AddDays(eve, 1), (LocalDateTime{2027, 3, 28, 10, 30, 0, 0}));
    EXPECT_EQ(WallTime::AddDays({2027, 1, 31, 9, 0, 0, 0}, 29), (LocalDateTime{2027, 3, 1, 9, 0, 0, 0}));
    EXPECT_EQ(WallTime::AddDays({2028, 1, 31, 9, 0, 0, 0}, 29), (LocalDateTime{2028, 2, 29, 9, 0, 0, 0}));
    EXPECT_EQ(WallTime::AddDays({2027, 12, 31, 9, 0, 0, 0}, 1), (LocalDateTime{2028, 1, 1, 9, 0, 0, 0}));
    // Hours outside the day roll over into the days around, on the hour.
    EXPECT_EQ(WallTime::AtHour({2027, 1, 2, 0, 20, 5, 7}, -1), (LocalDateTime{2027, 1, 1, 23, 0, 0, 0}));
    EXPECT_EQ(WallTime::AtHour({2027, 12, 31, 23, 20, 0, 0}, 25), (LocalDateTime{2028, 1, 1, 1, 0, 0, 0}));
}

TEST(WallTimeTest, ListingsShowTheOffsetOfTheirOwnInstant) {
    store_test::ScopedZone zone("Europe/Berlin");
    EXPECT_EQ(WallTime::FormatWithOffset(Utc("2027-03-27T10:00Z")), "2027-03-27T11:00:00+01:00");
    EXPECT_EQ(WallTime::FormatWithOffset(Utc("2027-03-29T09:00Z")), "2027-03-29T11:00:00+02:00");
    zone.Set("America/New_York");
    EXPECT_EQ(WallTime::FormatWithOffset(Utc("2027-11-08T16:00Z")), "2027-11-08T11:00:00-05:00");
}

}  // namespace
