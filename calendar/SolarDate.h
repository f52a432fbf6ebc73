#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>

// A day of the Gregorian calendar, as plain numbers.
struct SolarDate {
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t day = 0;

    auto operator<=>(const SolarDate&) const = default;
};

// Inline: the lunar conversion checks every date it is given.
constexpr bool IsSolarLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days in the month, or 0 when the month is not 1 to 12.
constexpr uint16_t DaysInSolarMonth(uint16_t year, uint16_t month) {
    constexpr std::array<uint16_t, 12> kCommonYear{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsSolarLeapYear(year)) return 29;
    return kCommonYear[month - 1];
}

// Year 1 to 65535, month 1 to 12 and a day that the month has.
constexpr bool IsValidSolarDate(const SolarDate& date) {
    return date.year >= 1 && date.day >= 1 && date.day <= DaysInSolarMonth(date.year, date.month);
}

// The date when the numbers name one, from plain integers that may be out of any range.
constexpr std::optional<SolarDate> SolarDateOf(int year, int month, int day) {
    if (year < 1 || year > 0xFFFF || month < 1 || month > 12 || day < 1 || day > 31) return {};
    const SolarDate date{static_cast<uint16_t>(year), static_cast<uint16_t>(month),
                         static_cast<uint16_t>(day)};
    if (!IsValidSolarDate(date)) return {};
    return date;
}

// The following day; the caller keeps below the last day of year 65535.
SolarDate NextSolarDay(const SolarDate& date);
