#include "cli/MonthSheet.h"

#include <array>
#include <string_view>

#include "calendar/ChineseDay.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarNames.h"
#include "cli/TerminalWidth.h"

namespace {

constexpr int kCellWidth = 8;  // the widest lunar text, "十一月", takes six columns
constexpr int kSheetWidth = 7 * kCellWidth;
constexpr std::array<std::string_view, 7> kWeekdayNames{"日", "一", "二", "三", "四", "五", "六"};

// Blanks at the end of a line only make copied text untidy.
void AppendLine(std::string& sheet, std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    sheet.append(line).append("\n");
}

std::string Title(uint16_t year, uint16_t month) {
    std::string title = std::to_string(year) + "年" + std::to_string(month) + "月";
    if (const std::optional<LunarDate> lunar = SolarToLunar(year, month, 1)) {
        title += "  " + LunarYearName(lunar->year);
    }
    return title;
}

// 0 = Sunday. 1901-01-01, day index 0, was a Tuesday.
int WeekdayOf(const SolarDate& date) {
    const int32_t index = *DayIndexFrom1901(date.year, date.month, date.day);
    return ((index + 2) % 7 + 7) % 7;
}

}  // namespace

std::string RenderMonthSheet(uint16_t year, uint16_t month, const std::optional<SolarDate>& today,
                             bool withFestivals) {
    std::string sheet;
    AppendLine(sheet, CenterInWidth(Title(year, month), kSheetWidth));
    std::string weekdays;
    for (std::string_view name : kWeekdayNames) weekdays += CenterInWidth(name, kCellWidth);
    AppendLine(sheet, weekdays);

    const uint16_t days = DaysInSolarMonth(year, month);
    std::string numbers(WeekdayOf({year, month, 1}) * kCellWidth, ' ');
    std::string lunarTexts = numbers;
    for (uint16_t day = 1; day <= days; ++day) {
        const SolarDate date{year, month, day};
        const std::string number = std::to_string(day);
        numbers += CenterInWidth(date == today ? "[" + number + "]" : number, kCellWidth);
        lunarTexts += CenterInWidth(DayLabelOf(date, withFestivals).text, kCellWidth);
        if (WeekdayOf(date) == 6 || day == days) {
            AppendLine(sheet, "");
            AppendLine(sheet, std::move(numbers));
            AppendLine(sheet, std::move(lunarTexts));
            numbers.clear();
            lunarTexts.clear();
        }
    }
    return sheet;
}
