/*
 * Converts a date by counting from two remembered month starts, one Gregorian and one lunar. Each
 * is replaced when a date falls outside it, so results don't depend on the order of calls, only
 * the speed does.
 */
#include "calendar/ChineseDayConverter.h"

#include "calendar/SolarTerms.h"

ChineseDay ChineseDayConverter::Of(const SolarDate& date) {
    if (date.year != m_solarYear || date.month != m_solarMonth) {
        const std::optional<int32_t> first = DayIndexFrom1901(date.year, date.month, 1);
        m_solarYear = date.year;
        m_solarMonth = date.month;
        // An invalid month is remembered with 0 days, so the range check below rejects every day
        // in it.
        m_solarMonthDays = first ? DaysInSolarMonth(date.year, date.month) : 0;
        m_solarMonthStart = first.value_or(0);
    }
    if (date.day < 1 || date.day > m_solarMonthDays) return {};
    const int32_t index = m_solarMonthStart + date.day - 1;

    ChineseDay day{std::nullopt, SolarTermOnDay(date, index)};
    if (m_lunarMonth && index >= m_lunarMonthStart &&
        index < m_lunarMonthStart + m_lunarMonth->monthLength) {
        day.lunar = m_lunarMonth;
        day.lunar->date.day = static_cast<uint16_t>(index - m_lunarMonthStart + 1);
        return day;
    }
    day.lunar = LunarDetailFromDayIndex(index);
    if (day.lunar) {
        // The start may be negative: index 0 is lunar day 11, so its month starts at -10, and
        // index 5 then gives day 16.
        m_lunarMonthStart = index - (day.lunar->date.day - 1);
        m_lunarMonth = day.lunar;
        m_lunarMonth->date.day = 1;
    }
    return day;
}
