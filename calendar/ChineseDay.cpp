/*
 * Answers what the Chinese calendar says of one Gregorian day, as full detail or as a single
 * label. The label is a chain of lookups in which the first hit returns, so the order of the tests
 * is the order of precedence. Lunar data is reached through a day index counted from 1901-01-01.
 */
#include "calendar/ChineseDay.h"

#include "calendar/ChineseDayConverter.h"
#include "calendar/Festivals.h"
#include "calendar/LunarNames.h"
#include "calendar/SolarTerms.h"

namespace {

std::optional<LunarDayDetail> LunarDetailOf(const SolarDate& date) {
    const std::optional<int32_t> index = DayIndexFrom1901(date.year, date.month, date.day);
    if (!index) return std::nullopt;
    return LunarDetailFromDayIndex(*index);
}

}  // namespace

// The converter made here starts with nothing remembered, so each call does the full search.
ChineseDay ChineseDayOf(const SolarDate& date) {
    return ChineseDayConverter().Of(date);
}

DayLabel DayLabelOf(const SolarDate& date, bool withFestivals) {
    if (!IsValidSolarDate(date)) return {};
    const std::optional<LunarDayDetail> lunar = LunarDetailOf(date);
    if (withFestivals) {
        if (lunar) {
            if (const std::string_view name = LunarFestivalOn(*lunar); !name.empty()) {
                return {name, DayLabel::Festival};
            }
        }
        if (const std::string_view name = SolarFestivalOn(date.month, date.day); !name.empty()) {
            return {name, DayLabel::Festival};
        }
        // Computed only when no festival wins: a year's terms take a few milliseconds once.
        if (const int term = SolarTermOn(date); term > 0) {
            // Terms count from 1 and the names from 0: term 1 reads element 0. The results 0 and
            // -1 both fail the test above.
            return {SolarTermNames[term - 1], DayLabel::SolarTerm};
        }
    }
    if (!lunar) return {};
    return {LunarDayText(lunar->date.month, lunar->date.day), DayLabel::Lunar};
}
