/*
 * Steps a date forward one day, carrying into month and year: 2009-12-31 becomes 2010-01-01.
 */
#include "calendar/SolarDate.h"

SolarDate NextSolarDay(const SolarDate& date) {
    if (date.day < DaysInSolarMonth(date.year, date.month)) {
        return {date.year, date.month, static_cast<uint16_t>(date.day + 1)};
    }
    if (date.month < 12) return {date.year, static_cast<uint16_t>(date.month + 1), 1};
    return {static_cast<uint16_t>(date.year + 1), 1, 1};
}
