#include "cli/DateArgument.h"

#include <cstdio>

#include "cli/CliTime.h"

namespace {

SolarDate SolarDateOf(int year, int month, int day) {
    return SolarDate{static_cast<uint16_t>(year), static_cast<uint16_t>(month),
                     static_cast<uint16_t>(day)};
}

}  // namespace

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

std::optional<SolarDate> SolarDateOf(const CDateTime& t) {
    const std::optional<CDateTime::Parts> parts = t.GetParts();
    if (!parts) return std::nullopt;
    return SolarDateOf(parts->year, parts->month, parts->day);
}

std::string FormatDateArgument(const SolarDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", static_cast<unsigned>(date.year),
                  static_cast<unsigned>(date.month), static_cast<unsigned>(date.day));
    return text;
}
