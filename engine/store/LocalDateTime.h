// A local calendar date and time of day, as the save store keeps it ("2026-12-23T13:12:39.250").
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    int year = 1970;
    int month = 1;        // 1-12
    int day = 1;          // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    static LocalDateTime Now();
    std::string ToIso() const;
    static std::optional<LocalDateTime> FromIso(std::string_view text);   // nullopt when malformed
    int DayOfYear() const;                                                // 1-366
    bool operator==(const LocalDateTime&) const = default;
};

}  // namespace engine
