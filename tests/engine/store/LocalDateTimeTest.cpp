// Dates are kept as ISO text: what is written must read back the same, and anything else must be refused.
#include <gtest/gtest.h>

#include <utility>

#include "engine/store/LocalDateTime.h"

using engine::LocalDateTime;

namespace {

TEST(LocalDateTimeTest, IsoTextRoundTrips) {
    const LocalDateTime cases[] = {
        {2026, 12, 23, 13, 12, 39, 250}, {1970, 1, 1, 0, 0, 0, 0}, {2024, 2, 29, 23, 59, 59, 999}};
    for (const LocalDateTime& d : cases) {
        EXPECT_EQ(LocalDateTime::FromIso(d.ToIso()), d) << d.ToIso();
    }
    EXPECT_EQ(LocalDateTime({2026, 3, 4, 5, 6, 7, 8}).ToIso(), "2026-03-04T05:06:07.008");
    const LocalDateTime now = LocalDateTime::Now();
    EXPECT_EQ(LocalDateTime::FromIso(now.ToIso()), now);
}

TEST(LocalDateTimeTest, FractionsMayBeShortOrAbsent) {
    const std::pair<const char*, int> cases[] = {
        {"2026-12-23T13:12:39", 0}, {"2026-12-23T13:12:39.5", 500}, {"2026-12-23T13:12:39.25", 250}};
    for (const auto& [text, ms] : cases) {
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
    EXPECT_EQ((LocalDateTime{2024, 3, 1}).DayOfYear(), 61);
}

}  // namespace
