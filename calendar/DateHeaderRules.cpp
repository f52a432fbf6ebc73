/*
 * Holds the arithmetic and text of the navigation row: keeping years in range, sharing the width
 * among four items, and composing the month title.
 */
#include "calendar/DateHeaderRules.h"

#include <algorithm>
#include <optional>

#include "calendar/LunarCalendar.h"
#include "calendar/LunarNames.h"
#include "calendar/SolarDate.h"

namespace {

constexpr int kArrowWidth = 30;
constexpr int kInitialTodayWidth = 150;
// Room for the two arrows and the go-to-today text beside a title.
constexpr int kTitleReserve = 250;
// Below the reserve the title keeps this width and the go-to-today text shrinks.
constexpr int kNarrowTitleWidth = 60;

}  // namespace

int ClampCalendarYear(int year) {
    return std::clamp(year, kFirstCalendarYear, kLastCalendarYear);
}

int StepCalendarYear(int year, int delta) {
    return ClampCalendarYear(year + delta);
}

std::array<int, 4> HeaderInitialWidths(int width) {
    return {kArrowWidth, std::max(width - kTitleReserve, 0), kInitialTodayWidth, kArrowWidth};
}

std::array<int, 4> HeaderItemWidths(int width) {
    const int title = width >= kTitleReserve ? width - kTitleReserve : kNarrowTitleWidth;
    // A width of 800 gives 30, 550, 190 and 30; a width of 200 gives 30, 60, 80 and 30. Below 120
    // the third item stays at 0 and the sum stays at 120, more than the row.
    return {kArrowWidth, title, std::max(width - title - 2 * kArrowWidth, 0), kArrowWidth};
}

std::string MonthTitle(std::string_view monthEntry, int year, int month) {
    std::string title(monthEntry);
    title += ' ';
    title += std::to_string(year);
    const std::optional<SolarDate> first = SolarDateOf(year, month, 1);
    if (!first) return title;
    const std::optional<int32_t> index = DayIndexFrom1901(first->year, first->month, first->day);
    if (!index) return title;
    if (const std::optional<LunarDate> lunar = LunarFromDayIndex(*index)) {
        // The first day decides: February 2010 gets the name of lunar 2009, because the new year
        // fell on the 14th.
        title += LunarYearName(lunar->year);
    }
    return title;
}
