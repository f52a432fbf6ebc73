#include "cli/DateArgument.h"

#include <cstdio>

#include "cli/CliTime.h"

std::optional<SolarDate> ParseDateArgument(std::string_view text) {
    const std::optional<CDateTime> date = ParseCliDate(std::string(text));
    if (!date) return std::nullopt;
    return SolarDateOf(*date);
}

std::optional<SolarDate> ParseMonthArgument(std::string_view text) {
    const auto month = ParseCliMonth(std::string(text));
    if (!month) return std::nullopt;
    return SolarDateOf(month->second, month->first, 1);
}

std::string FormatDateArgument(const SolarDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", static_cast<unsigned>(date.year),
                  static_cast<unsigned>(date.month), static_cast<unsigned>(date.day));
    return text;
}
