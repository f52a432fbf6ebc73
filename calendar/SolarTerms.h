#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "calendar/SolarDate.h"

// The 24 solar terms: the moments at which the Sun's apparent ecliptic longitude reaches a
// multiple of 15 degrees, computed from the VSOP87 theory. A term's day is its day in China
// Standard Time (UTC+8), as the Chinese calendar counts it. The computation is good to a few
// seconds from 1901 to 2050 and serves, less exactly as Earth's rotation is forecast, from 1800
// to 2200.

inline constexpr int kFirstSolarTermYear = 1800;
inline constexpr int kLastSolarTermYear = 2200;

// Numbered 1 to 24 in the order of a Gregorian year: 小寒 (285 degrees) early in January is 1,
// 春分 (0 degrees) is 6, 清明 7, 冬至 (270 degrees) late in December 24.
inline constexpr std::array<std::string_view, 24> SolarTermNames{
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

struct SolarTermMoment {
    int number;      // 1 to 24
    SolarDate date;  // the day in China Standard Time
    int32_t second;  // the second of that day, China Standard Time, 0 to 86399
};

// The apparent longitude in degrees that term 1 to 24 stands for.
constexpr double SolarTermLongitude(int number) {
    return (285 + 15 * (number - 1)) % 360;
}

// The moment of the term in year (1 to 65535; meant for the years above), as a Julian Ephemeris
// Day (Terrestrial Time).
double SolarTermJde(int year, int number);

// The year's 24 terms in order; computed on the first call for a year (a few milliseconds) and
// kept, safe to call from any thread. Null outside kFirstSolarTermYear to kLastSolarTermYear.
const std::array<SolarTermMoment, 24>* SolarTermsOfYear(int year);

// The number of the term that falls on the day (China Standard Time dates), 0 when none does,
// -1 outside the years the terms are computed for or for an invalid date.
int SolarTermOn(const SolarDate& date);
// The same for a valid date whose day index (DayIndexFrom1901) the caller has at hand.
int SolarTermOnDay(const SolarDate& date, int32_t dayIndex);
