#pragma once

#include "calendar/ChineseDay.h"

// The small text under a day's number in the month grid, and its kind: with festivals, the
// day's lunar festival, else its Gregorian festival, else its solar term, else the lunar day (the
// lunar month's name on its first day); without, only the lunar text. Empty for a date that does
// not exist, and where nothing applies outside the lunar tables (before 1901-01-01, after
// 2051-02-10). Every day cell takes its text from here.
DayLabel DayCellText(int year, int month, int day, bool withFestivals);
