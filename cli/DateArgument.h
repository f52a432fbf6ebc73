#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar/SolarDate.h"

// "YYYY-MM-DD" naming a real Gregorian day; anything else is empty.
std::optional<SolarDate> ParseDateArgument(std::string_view text);

// "YYYY-MM" naming a real month: its first day; anything else is empty.
std::optional<SolarDate> ParseMonthArgument(std::string_view text);

// "YYYY-MM-DD".
std::string FormatDateArgument(const SolarDate& date);
