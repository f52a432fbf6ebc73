#pragma once

#include <optional>
#include <string_view>

#include "calendar/LunarCalendar.h"
#include "calendar/SolarDate.h"

// What the Chinese calendar knows of one Gregorian day.
struct ChineseDay {
    std::optional<LunarDayDetail> lunar;  // empty outside the lunar tables
    int solarTerm = -1;  // 1 to 24 on a term's day, 0 on other days, -1 outside the terms' years
};

// Empty lunar date and term -1 for an invalid date.
ChineseDay ChineseDayOf(const SolarDate& date);

// What a calendar shows under a day's number: a lunar festival, else a Gregorian festival,
// else a solar term, else the lunar day's text (a month's name on its first day). Without
// festivals, only the lunar text. Empty text for a day outside the lunar tables that has nothing
// else either.
struct DayLabel {
    enum Kind { Lunar, Festival, SolarTerm };
    std::string_view text;
    Kind kind = Lunar;
};
DayLabel DayLabelOf(const SolarDate& date, bool withFestivals);
