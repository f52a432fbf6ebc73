#pragma once

#include <array>
#include <string>
#include <string_view>

// The rules of the calendar's navigation row: its four items are "<", the title, the go-to-today
// text and ">".

// The years the calendar can show. Below year 1 there is none; past 9999 the program's time
// values (and the task plans built on them) end. Stepping past either end stays there.
inline constexpr int kFirstCalendarYear = 1;
inline constexpr int kLastCalendarYear = 9999;

int ClampCalendarYear(int year);
int StepCalendarYear(int year, int delta);

// Item widths when the row is first made for a width, and on every later resize. The title
// takes what is left; no width is below 0.
std::array<int, 4> HeaderInitialWidths(int width);
std::array<int, 4> HeaderItemWidths(int width);

// The month list's entry for the month, the year, and the name of the lunar year that the
// month's first day belongs to ("   二月 2010己丑 牛年 "). Outside the lunar tables there is no
// lunar year name.
std::string MonthTitle(std::string_view monthEntry, int year, int month);
