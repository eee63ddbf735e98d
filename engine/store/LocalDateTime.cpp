// ISO text is what the store keeps, so that a saved date reads the same on every machine and in the dump.
#include "engine/store/LocalDateTime.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

}  // namespace

LocalDateTime LocalDateTime::Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min,         local.tm_sec,     ms};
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
