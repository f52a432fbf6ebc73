#pragma once

#include <string>

// The small text under a day's number in the month grid: the lunar day, or the lunar month's
// name on its first day; empty where the lunar tables have no data (before 1901-01-01, after
// 2051-02-10) or for a date that does not exist. Every day cell takes its text from here.
std::string DayCellText(int year, int month, int day);
