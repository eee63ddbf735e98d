// ISO text is what the store keeps, so that a saved date reads the same on every machine and in the dump.
#include "engine/store/LocalDateTime.h"

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <string>

#include "engine/core/WallClock.h"
#include "engine/store/CivilDate.h"

namespace engine {
namespace {

using civil::DaysFromCivil;
using civil::DaysInMonth;
using civil::FloorDiv;

// "+01:00", "-0500" or "+01": minutes east of UTC, up to 18 hours.
std::optional<int> ParseOffsetMinutes(std::string_view zone) {
    if (zone.size() < 3 || (zone[0] != '+' && zone[0] != '-')) return std::nullopt;
    if (zone.size() > 3 && zone[3] == ':' && zone.size() != 6) return std::nullopt;
    std::string digits;
    for (std::size_t i = 1; i < zone.size(); ++i) {
        if (zone[i] == ':' && i == 3) continue;
        if (zone[i] < '0' || zone[i] > '9') return std::nullopt;
        digits += zone[i];
    }
    if (digits.size() != 2 && digits.size() != 4) return std::nullopt;
    const int hours = std::stoi(digits.substr(0, 2));
    const int minutes = digits.size() == 4 ? std::stoi(digits.substr(2)) : 0;
    if (hours > 18 || minutes > 59) return std::nullopt;
    return (zone[0] == '-' ? -1 : 1) * (hours * 60 + minutes);
}

}  // namespace

LocalDateTime LocalDateTime::Now(const WallClock& clock) { return FromUtc(clock.UtcMilliseconds()); }

LocalDateTime LocalDateTime::FromUtc(int64_t utcMilliseconds) {
    tzset();
    const int64_t seconds = FloorDiv(utcMilliseconds, 1000);
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return LocalDateTime{};
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec,         static_cast<int>(utcMilliseconds - seconds * 1000)};
}

std::optional<int64_t> LocalDateTime::ToUtcMilliseconds() const {
    tzset();
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // let the zone say whether summer time applies
    const std::time_t t = mktime(&local);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<int64_t>(t) * 1000 + millisecond;
}

std::optional<int64_t> LocalDateTime::ParseInstant(std::string_view text) {
    // The zone comes after the time of day, so a sign is looked for only past the 'T'.
    const std::size_t tee = text.find('T');
    if (tee == std::string_view::npos) return std::nullopt;
    std::string_view zone;
    if (const std::size_t sign = text.find_first_of("Z+-", tee); sign != std::string_view::npos) {
        zone = text.substr(sign);
        text = text.substr(0, sign);
    }
    std::string local(text);
    if (local.size() == tee + 6) local += ":00";  // "THH:MM" without seconds
    const std::optional<LocalDateTime> d = FromIso(local);
    if (!d) return std::nullopt;
    if (zone.empty()) return d->ToUtcMilliseconds();
    int offsetMinutes = 0;
    if (zone != "Z") {
        const std::optional<int> parsed = ParseOffsetMinutes(zone);
        if (!parsed) return std::nullopt;
        offsetMinutes = *parsed;
    }
    const int64_t days = DaysFromCivil(d->year, d->month, d->day);
    return ((days * 24 + d->hour) * 60 + d->minute - offsetMinutes) * 60000 + d->second * 1000 + d->millisecond;
}

std::string LocalDateTime::ToIso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", year, month, day, hour, minute, second,
                  millisecond);
    return buf;
}

std::optional<LocalDateTime> LocalDateTime::FromIso(std::string_view text) {
    // Exactly the shape ToIso writes, with one to three fraction digits or none: scanf-style parsing would
    // also take signs, spaces and missing zeros, and so read back a date that was never written.
    std::size_t pos = 0;
    auto digits = [&](std::size_t count, int& out) {
        if (pos + count > text.size()) return false;
        out = 0;
        for (std::size_t i = 0; i < count; ++i, ++pos) {
            const char c = text[pos];
            if (c < '0' || c > '9') return false;
            out = out * 10 + (c - '0');
        }
        return true;
    };
    auto literal = [&](char c) { return pos < text.size() && text[pos++] == c; };
    LocalDateTime d;
    if (!digits(4, d.year) || !literal('-') || !digits(2, d.month) || !literal('-') || !digits(2, d.day) ||
        !literal('T') || !digits(2, d.hour) || !literal(':') || !digits(2, d.minute) || !literal(':') ||
        !digits(2, d.second))
        return std::nullopt;
    if (pos < text.size()) {
        if (!literal('.')) return std::nullopt;
        const std::size_t count = text.size() - pos;
        if (count > 3 || !digits(count, d.millisecond) || count == 0) return std::nullopt;
        for (std::size_t i = count; i < 3; ++i) d.millisecond *= 10;
    }
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month) || d.hour > 23 ||
        d.minute > 59 || d.second > 59)
        return std::nullopt;
    return d;
}

int LocalDateTime::DayOfYear() const {
    int n = day;
    for (int m = 1; m < month; ++m) n += DaysInMonth(year, m);
    return n;
}

}  // namespace engine
