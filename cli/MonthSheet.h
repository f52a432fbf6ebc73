#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "calendar/SolarDate.h"

// A Gregorian month as a terminal calendar: a title with the month, the year and the name of the
// lunar year of its first day, then Sunday-first weeks with a text under each day number, and
// today (when it falls in the month) in brackets. The text is the day's festival or solar term
// where it has one and festivals are asked for, else its lunar day text; days without lunar data
// show only festivals and terms. Display widths count CJK characters as two columns, so the
// columns line up.
std::string RenderMonthSheet(uint16_t year, uint16_t month, const std::optional<SolarDate>& today,
                             bool withFestivals);
