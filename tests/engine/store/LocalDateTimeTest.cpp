// Dates are kept as ISO text: what is written must read back the same, and anything else must be refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

#include "engine/core/WallClock.h"
#include "engine/store/LocalDateTime.h"
#include "engine/store/ScopedZone.h"

using engine::LocalDateTime;

namespace {

// FromIso yields an optional, so the comparison fails for a refused text as well as for a changed
// field. The cases include the epoch and the last millisecond of a leap day.
TEST(LocalDateTimeTest, IsoTextRoundTrips) {
    const LocalDateTime cases[] = {
        {2026, 12, 23, 13, 12, 39, 250}, {1970, 1, 1, 0, 0, 0, 0}, {2024, 2, 29, 23, 59, 59, 999}};
    for (const LocalDateTime& d : cases) {
        EXPECT_EQ(LocalDateTime::FromIso(d.ToIso()), d) << d.ToIso();
    }
    // A round trip would also pass if writer and reader shared a mistake, so the exact text is
    // pinned once, with 8 ms padded to 008.
    EXPECT_EQ(LocalDateTime({2026, 3, 4, 5, 6, 7, 8}).ToIso(), "2026-03-04T05:06:07.008");
    const LocalDateTime now = LocalDateTime::Now(engine::WallClock::Machine());
    EXPECT_EQ(LocalDateTime::FromIso(now.ToIso()), now);
}

TEST(LocalDateTimeTest, FractionsMayBeShortOrAbsent) {
    const std::pair<const char*, int> cases[] = {
        {"2026-12-23T13:12:39", 0}, {"2026-12-23T13:12:39.5", 500}, {"2026-12-23T13:12:39.25", 250}};
    for (const auto& [text, ms] : cases) {
        // A fraction's digits count from the left: .5 is 500 ms, not 5. The parentheses around the
        // braced value keep its commas from splitting the macro's arguments.
        EXPECT_EQ(LocalDateTime::FromIso(text), (LocalDateTime{2026, 12, 23, 13, 12, 39, ms})) << text;
    }
}

TEST(LocalDateTimeTest, MalformedTextIsRefused) {
    const char* bad[] = {
        "",
        "yesterday",
        "2026-12-23",
        "2026-12-23 13:12:39",         // space instead of T
        "2026-12-23T13:12:39.",        // a dot without digits
        "2026-12-23T13:12:39.1234",    // more than milliseconds
        "2026-12-23T13:12:39Z",        // zones are not ours
        "2026-12-23T13:12:39.250+01:00",
        "2026-1-23T13:12:39",          // digits missing
        "2026-+1-23T13:12:39",         // signs
        " 2026-12-23T13:12:39",
        "2026-12-23T13:12:39 ",
        "2026-13-01T00:00:00",         // out of range
        "2026-00-01T00:00:00",
        "2025-02-29T00:00:00",         // not a leap year
        "2026-04-31T00:00:00",
        "2026-12-23T24:00:00",
        "2026-12-23T13:60:00",
        "2026-12-23T13:12:60",
    };
    for (const char* text : bad) EXPECT_EQ(LocalDateTime::FromIso(text), std::nullopt) << '"' << text << '"';
}

TEST(LocalDateTimeTest, DayOfYearCountsLeapDays) {
    EXPECT_EQ((LocalDateTime{2026, 1, 1}).DayOfYear(), 1);
    EXPECT_EQ((LocalDateTime{2026, 12, 31}).DayOfYear(), 365);
    EXPECT_EQ((LocalDateTime{2024, 12, 31}).DayOfYear(), 366);
    // 31 + 29 + 1 = 61; in a year without February 29 the same date is day 60.
    EXPECT_EQ((LocalDateTime{2024, 3, 1}).DayOfYear(), 61);
}

constexpr int64_t kChristmasEveUtc = 1798104600000;  // 2026-12-24T09:30:00Z

// An instant without a zone is local time, so these run in fixed zones and put TZ back.
class LocalDateTimeZoneTest : public ::testing::Test {
protected:
    void SetZone(const char* zone) { zone_.Set(zone); }

private:
    // GoogleTest builds a new fixture for each test, so each starts in UTC0 whatever zone the one
    // before it had set.
    store_test::ScopedZone zone_{"UTC0"};
};

TEST_F(LocalDateTimeZoneTest, InstantsAsPeopleWriteThem) {
    // POSIX zone text counts hours west of Greenwich as positive, so EST5 is UTC-5.
    SetZone("EST5");
    const std::pair<const char*, int64_t> cases[] = {
        {"2026-12-24T09:30:00Z", kChristmasEveUtc},
        {"2026-12-24T09:30Z", kChristmasEveUtc},
        {"2026-12-24T09:30:00.250Z", kChristmasEveUtc + 250},
        {"2026-12-24T10:30:00+01:00", kChristmasEveUtc},
        {"2026-12-24T04:30:00-0500", kChristmasEveUtc},
        {"2026-12-24T11:30+02", kChristmasEveUtc},
        {"2026-12-24T04:30:00", kChristmasEveUtc},  // local, five hours behind
        {"2026-12-24T04:30", kChristmasEveUtc},
        {"1969-12-31T23:59:59Z", -1000},
    };
    // The offset is taken away to reach UTC: 10:30+01:00 and 04:30-0500 are both 09:30Z. Instants
    // before 1970 are negative, so -1000 is a valid result and failure has to be nullopt.
    for (const auto& [text, utc] : cases) EXPECT_EQ(LocalDateTime::ParseInstant(text), utc) << text;
    for (const char* bad : {"", "2026-12-24", "2026-12-24T09", "2026-12-24T09:30:00+1", "2026-12-24T09:30:00+25:00",
                            "2026-12-24T09:30:00+01:", "2026-12-24T09:30:00Zulu", "2026-02-30T09:30:00Z",
                            "tomorrow"})
        EXPECT_EQ(LocalDateTime::ParseInstant(bad), std::nullopt) << '"' << bad << '"';
}

TEST_F(LocalDateTimeZoneTest, LocalTimeOfAnInstantFollowsTheZone) {
    SetZone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(LocalDateTime::FromUtc(kChristmasEveUtc + 7), (LocalDateTime{2026, 12, 24, 10, 30, 0, 7}));
    // One millisecond before the epoch is 23:59:59.999Z, and CET adds an hour. The milliseconds
    // must come out as 999 of the earlier second, not as -1.
    EXPECT_EQ(LocalDateTime::FromUtc(-1), (LocalDateTime{1970, 1, 1, 0, 59, 59, 999}));
    const LocalDateTime summer{2026, 7, 1, 12, 0, 0, 0};
    // This ends the test if there is no instant, before the next line dereferences it. July is
    // daylight time, UTC+2, so local noon is 10:00Z.
    ASSERT_TRUE(summer.ToUtcMilliseconds());
    EXPECT_EQ(LocalDateTime::FromUtc(*summer.ToUtcMilliseconds()), summer);
    EXPECT_EQ(*LocalDateTime::ParseInstant("2026-07-01T12:00:00"), *LocalDateTime::ParseInstant("2026-07-01T10:00Z"));
}

}  // namespace
