#include "calendar/DayCellText.h"

#include <optional>

#include "calendar/LunarCalendar.h"
#include "calendar/LunarNames.h"
#include "calendar/SolarDate.h"

std::string DayCellText(int year, int month, int day) {
    const std::optional<SolarDate> date = SolarDateOf(year, month, day);
    if (!date) return {};
    const std::optional<LunarDate> lunar = SolarToLunar(date->year, date->month, date->day);
    if (!lunar) return {};
    return std::string(LunarDayText(lunar->month, lunar->day));
}
