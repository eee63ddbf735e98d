// Calendar arithmetic on the proleptic Gregorian calendar, free of any time zone: days since 1970-01-01 and
// back (H. Hinnant's algorithms), so that "the same hour, N days later" is counted in days, never in seconds.
#pragma once
#include <cstdint>

namespace engine::civil {

struct Date {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
};

int64_t DaysFromCivil(int year, int month, int day);
Date CivilFromDays(int64_t days);
bool IsLeap(int year);
int DaysInMonth(int year, int month);
int64_t FloorDiv(int64_t a, int64_t b);

}  // namespace engine::civil
