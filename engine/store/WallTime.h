// Wall-clock times in the player's zone (TZ): a time of day on a calendar day, turned into the instant it names.
// Across a daylight-saving change the hour on the clock is what counts: a time inside the hour that is skipped
// in spring becomes the first time after the gap, and a time inside the hour that is repeated in autumn is its
// first occurrence. Calendar steps (days, hours) are counted on the calendar, never as seconds.
#pragma once
#include <cstdint>

#include "engine/store/LocalDateTime.h"

namespace engine {

class WallTime {
public:
    // The instant (UTC milliseconds) at which the local clock first reads `local`, or the first instant after
    // it when the zone skips that time.
    static int64_t ToUtc(const LocalDateTime& local);
    static int OffsetSecondsAt(int64_t utcMilliseconds);  // local minus UTC at that instant

    // The same time of day `days` calendar days later (earlier when negative).
    static LocalDateTime AddDays(const LocalDateTime& local, int days);
    // `hour` o'clock (any integer: below 0 or above 23 rolls into the days around) on `local`'s calendar day,
    // minutes, seconds and milliseconds zero.
    static LocalDateTime AtHour(const LocalDateTime& local, int hour);
    // "2026-03-29T11:00:00+02:00": the local time at that instant with its UTC offset.
    static std::string FormatWithOffset(int64_t utcMilliseconds);
};

}  // namespace engine
