#include "cli/DateArgument.h"

#include <cstdio>

namespace {

// Reads the decimal digits of text[start, start + count); empty if any is not a digit.
std::optional<uint16_t> ReadDigits(std::string_view text, size_t start, size_t count) {
    uint16_t value = 0;
    for (size_t i = start; i < start + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = static_cast<uint16_t>(value * 10 + (text[i] - '0'));
    }
    return value;
}

std::optional<SolarDate> ValidDate(std::optional<uint16_t> year, std::optional<uint16_t> month,
                                   std::optional<uint16_t> day) {
    if (!year || !month || !day) return std::nullopt;
    const SolarDate date{*year, *month, *day};
    if (!IsValidSolarDate(date)) return std::nullopt;
    return date;
}

}  // namespace

std::optional<SolarDate> ParseDateArgument(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    return ValidDate(ReadDigits(text, 0, 4), ReadDigits(text, 5, 2), ReadDigits(text, 8, 2));
}

std::optional<SolarDate> ParseMonthArgument(std::string_view text) {
    if (text.size() != 7 || text[4] != '-') return std::nullopt;
    return ValidDate(ReadDigits(text, 0, 4), ReadDigits(text, 5, 2), 1);
}

std::string FormatDateArgument(const SolarDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", static_cast<unsigned>(date.year),
                  static_cast<unsigned>(date.month), static_cast<unsigned>(date.day));
    return text;
}
