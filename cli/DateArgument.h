#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar/LocalDate.h"

// "YYYY-MM-DD" naming a real day (years 100 ... 9999); anything else is empty.
std::optional<SolarDate> ParseDateArgument(std::string_view text);

// "YYYY-MM" naming a real month: its first day; anything else is empty.
std::optional<SolarDate> ParseMonthArgument(std::string_view text);

// "YYYY-MM-DD".
std::string FormatDateArgument(const SolarDate& date);
