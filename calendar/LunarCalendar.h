#pragma once

#include <cstdint>
#include <optional>

#include "calendar/SolarDate.h"

// A Chinese lunar date. A day of a leap month carries the number of the month it repeats.
struct LunarDate {
    uint16_t year = 0;
    uint16_t month = 0;  // 1 to 12
    uint16_t day = 0;    // 1 to 30

    bool operator==(const LunarDate&) const = default;
};

// A lunar date with what the plain date leaves out: whether its month is a leap repeat, and how
// many days that month has.
struct LunarDayDetail {
    LunarDate date;
    bool leapMonth = false;
    uint16_t monthLength = 0;  // 29 or 30
};

// The tables end with lunar 2050, whose last day is 2051-02-10; earlier than 1901-01-01 there is
// no data either. Outside that span the conversion has no answer.
inline constexpr int32_t kLastLunarDayIndex = 54827;  // 2051-02-10

// Days from 1901-01-01 (index 0) to the Gregorian date; empty when it is not a valid date.
std::optional<int32_t> DayIndexFrom1901(uint16_t year, uint16_t month, uint16_t day);

// The Gregorian date of a day index from 1901-01-01, for any index of years 1 to 65535.
SolarDate SolarDateOfDayIndex(int32_t index);

// Empty outside 0 to kLastLunarDayIndex.
std::optional<LunarDate> LunarFromDayIndex(int32_t index);
std::optional<LunarDayDetail> LunarDetailFromDayIndex(int32_t index);

// Empty for an invalid date or one outside 1901-01-01 to 2051-02-10.
std::optional<LunarDate> SolarToLunar(uint16_t year, uint16_t month, uint16_t day);

// The month the lunar year repeats, 0 when none (and for years without table data).
uint16_t LeapMonthOf(uint16_t lunarYear);

// Low 16 bits: days of the month (29 or 30). High 16 bits: days of its leap repeat when the
// year repeats this month, else 0. Years before 1901 and after 2050 have no data and get 30,
// with no repeat; a month outside 1 to 12 gets 0.
uint32_t LunarMonthLengths(uint16_t lunarYear, uint16_t month);

uint16_t LunarYearLength(uint16_t lunarYear);
