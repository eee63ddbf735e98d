// A local calendar date and time of day, as the save store keeps it ("2026-12-23T13:12:39.250").
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WallClock;

struct LocalDateTime {
    int year = 1970;
    int month = 1;        // 1-12
    int day = 1;          // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    static LocalDateTime Now(const WallClock& clock);                    // the clock's local time (TZ)
    static LocalDateTime FromUtc(int64_t utcMilliseconds);                // that instant in local time (TZ)
    std::optional<int64_t> ToUtcMilliseconds() const;                     // read as local time (TZ)
    // An ISO-8601 instant as a person writes one: "2026-12-24T09:30", seconds and a fraction optional, then
    // "Z" or an offset ("+01:00", "-0500"), or nothing for local time (TZ). Nullopt when malformed.
    static std::optional<int64_t> ParseInstant(std::string_view text);
    std::string ToIso() const;
    static std::optional<LocalDateTime> FromIso(std::string_view text);   // nullopt when malformed
    int DayOfYear() const;                                                // 1-366
    bool operator==(const LocalDateTime&) const = default;
};

}  // namespace engine
