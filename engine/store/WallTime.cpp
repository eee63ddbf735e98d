// The zone's rules come from the C library (localtime_r and tm_gmtoff); mktime is not used because what it
// makes of a skipped or repeated time differs between libraries and with its daylight-saving guess.
#include "engine/store/WallTime.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "engine/store/CivilDate.h"

namespace engine {
namespace {

constexpr int64_t kDaySeconds = 86400;

// The local time written as seconds since 1970 as if the zone were UTC.
int64_t NaiveSeconds(const LocalDateTime& t) {
    return civil::DaysFromCivil(t.year, t.month, t.day) * kDaySeconds + t.hour * 3600 + t.minute * 60 + t.second;
}

int OffsetAtSecond(int64_t utcSeconds) {
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace

int WallTime::OffsetSecondsAt(int64_t utcMilliseconds) {
    tzset();
    return OffsetAtSecond(civil::FloorDiv(utcMilliseconds, 1000));
}

int64_t WallTime::ToUtc(const LocalDateTime& local) {
    tzset();
    const int64_t naive = NaiveSeconds(local);
    // Every offset the zone may have around that day; one day either side reaches past any change near it.
    const int before = OffsetAtSecond(naive - kDaySeconds);
    const int after = OffsetAtSecond(naive + kDaySeconds);
    const int middle = OffsetAtSecond(naive);
    int64_t best = 0;
    bool found = false;
    for (int offset : {before, middle, after}) {
        const int64_t candidate = naive - offset;
        if (OffsetAtSecond(candidate) != offset) continue;
        if (!found || candidate < best) best = candidate;  // a repeated time: its first occurrence
        found = true;
    }
    if (!found) {
        // Inside a gap: the clock jumps from below this time to above it. The first instant after the jump is
        // the change itself, found by halving between the two readings.
        int64_t lo = naive - std::max(before, after);
        int64_t hi = naive - std::min(before, after);
        const int startOffset = OffsetAtSecond(lo);
        while (hi - lo > 1) {
            const int64_t mid = lo + (hi - lo) / 2;
            (OffsetAtSecond(mid) == startOffset ? lo : hi) = mid;
        }
        return hi * 1000;
    }
    return best * 1000 + local.millisecond;
}

LocalDateTime WallTime::AddDays(const LocalDateTime& local, int days) {
    const civil::Date d = civil::CivilFromDays(civil::DaysFromCivil(local.year, local.month, local.day) + days);
    LocalDateTime out = local;
    out.year = d.year;
    out.month = d.month;
    out.day = d.day;
    return out;
}

LocalDateTime WallTime::AtHour(const LocalDateTime& local, int hour) {
    const int64_t dayShift = civil::FloorDiv(hour, 24);
    const civil::Date d = civil::CivilFromDays(civil::DaysFromCivil(local.year, local.month, local.day) + dayShift);
    return LocalDateTime{d.year, d.month, d.day, static_cast<int>(hour - dayShift * 24), 0, 0, 0};
}

std::string WallTime::FormatWithOffset(int64_t utcMilliseconds) {
    const LocalDateTime t = LocalDateTime::FromUtc(utcMilliseconds);
    const int offset = OffsetSecondsAt(utcMilliseconds);
    const int minutes = (offset < 0 ? -offset : offset) / 60;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return buf;
}

}  // namespace engine
