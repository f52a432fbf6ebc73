#pragma once

#include <compare>
#include <cstdint>

// A day of the Gregorian calendar, as plain numbers.
struct SolarDate {
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t day = 0;

    auto operator<=>(const SolarDate&) const = default;
};

bool IsSolarLeapYear(int year);

// Days in the month, or 0 when the month is not 1 to 12.
uint16_t DaysInSolarMonth(uint16_t year, uint16_t month);

// Year 1 to 65535, month 1 to 12 and a day that the month has.
bool IsValidSolarDate(const SolarDate& date);

// The following day; the caller keeps below the last day of year 65535.
SolarDate NextSolarDay(const SolarDate& date);
