// ISO text is what the store keeps, so that a saved date reads the same on every machine and in the dump.
#include "engine/store/LocalDateTime.h"

#include <chrono>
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
    const std::string s(text);
    LocalDateTime d;
    int consumed = 0;
    const int n = std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &d.year, &d.month, &d.day, &d.hour,
                              &d.minute, &d.second, &consumed);
    if (n != 6) return std::nullopt;
    std::string_view rest = text.substr(static_cast<std::size_t>(consumed));
    if (!rest.empty()) {
        int ms = 0, digits = 0;
        if (rest[0] != '.') return std::nullopt;
        for (char c : rest.substr(1)) {
            if (c < '0' || c > '9' || digits == 3) return std::nullopt;
            ms = ms * 10 + (c - '0');
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        while (digits++ < 3) ms *= 10;
        d.millisecond = ms;
    }
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month) || d.hour > 23 ||
        d.minute > 59 || d.second > 59 || d.hour < 0 || d.minute < 0 || d.second < 0)
        return std::nullopt;
    return d;
}

int LocalDateTime::DayOfYear() const {
    int n = day;
    for (int m = 1; m < month; ++m) n += DaysInMonth(year, m);
    return n;
}

}  // namespace engine
