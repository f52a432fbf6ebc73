#pragma once

#include <cstdint>
#include <optional>

#include "calendar/ChineseDay.h"

// ChineseDayOf for callers that convert day after day (a plan walks a month, a timer re-arms
// each day): it keeps the Gregorian month and the lunar month of the last day it converted, so
// that another day of the same months is found by counting days instead of searching the
// tables. One object serves one thread.
class ChineseDayConverter {
public:
    ChineseDay Of(const SolarDate& date);

private:
    uint16_t m_solarYear = 0;
    uint16_t m_solarMonth = 0;
    uint16_t m_solarMonthDays = 0;  // 0 until a valid month was seen
    int32_t m_solarMonthStart = 0;  // the day index of the Gregorian month's first day

    std::optional<LunarDayDetail> m_lunarMonth;  // the lunar month of the last day, on its day 1
    int32_t m_lunarMonthStart = 0;               // the day index of that day 1
};
