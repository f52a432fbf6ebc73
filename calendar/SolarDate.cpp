#include "calendar/SolarDate.h"

#include <array>

bool IsSolarLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

uint16_t DaysInSolarMonth(uint16_t year, uint16_t month) {
    static constexpr std::array<uint16_t, 12> kCommonYear{31, 28, 31, 30, 31, 30,
                                                          31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsSolarLeapYear(year)) return 29;
    return kCommonYear[month - 1];
}

bool IsValidSolarDate(const SolarDate& date) {
    return date.year >= 1 && date.day >= 1 && date.day <= DaysInSolarMonth(date.year, date.month);
}

SolarDate NextSolarDay(const SolarDate& date) {
    if (date.day < DaysInSolarMonth(date.year, date.month)) {
        return {date.year, date.month, static_cast<uint16_t>(date.day + 1)};
    }
    if (date.month < 12) return {date.year, static_cast<uint16_t>(date.month + 1), 1};
    return {static_cast<uint16_t>(date.year + 1), 1, 1};
}
