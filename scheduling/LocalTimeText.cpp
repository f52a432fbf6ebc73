/*
 * Converts between local times and fixed-width text. Parsing first checks the length and the
 * separators, then reads digits at fixed columns, and leaves it to CDateTime to decide whether the
 * numbers form a real date or time. A full time is parsed through its date part, so both forms
 * accept the same dates. Failure is an empty optional when parsing and a word when formatting.
 */
#include "scheduling/LocalTimeText.h"

#include <cstdio>

namespace {

// The number written in text[from, from + count), digits only.
std::optional<int> DigitsAt(const std::string& text, std::size_t from, std::size_t count) {
    // Does no bounds check: callers must have tested the text's length before.
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<std::pair<int, int>> ParseLocalMonth(const std::string& text) {
    if (text.size() != 7 || text[4] != '-') return std::nullopt;
    const auto year = DigitsAt(text, 0, 4);
    const auto month = DigitsAt(text, 5, 2);
    // No CDateTime is built here, so the ranges are tested by hand: "2024-03" gives {3, 2024},
    // while "2024-13" and "0099-12" fail.
    if (!year || !month || *month < 1 || *month > 12 || *year < 100) return std::nullopt;
    return std::pair{*month, *year};
}

std::optional<CDateTime> ParseLocalDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = DigitsAt(text, 0, 4);
    const auto month = DigitsAt(text, 5, 2);
    const auto day = DigitsAt(text, 8, 2);
    if (!year || !month || !day) return std::nullopt;
    const CDateTime date = CDateTime::FromParts(*year, *month, *day);
    if (!date.IsValid()) return std::nullopt;
    return date;
}

std::optional<CDateTime> ParseLocalTime(const std::string& text) {
    if (text.size() == 10) return ParseLocalDate(text);
    if (text.size() != 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto date = ParseLocalDate(text.substr(0, 10));
    const auto hour = DigitsAt(text, 11, 2);
    const auto minute = DigitsAt(text, 14, 2);
    const auto second = DigitsAt(text, 17, 2);
    if (!date || !hour || !minute || !second) return std::nullopt;
    // Reached only with a valid date, so there are parts to take.
    const CDateTime::Parts parts = *date->GetParts();
    const CDateTime time =
        CDateTime::FromParts(parts.year, parts.month, parts.day, *hour, *minute, *second);
    if (!time.IsValid()) return std::nullopt;
    return time;
}

std::string FormatLocalTime(const CDateTime& t) {
    const auto parts = t.GetParts();
    if (!parts) return "invalid";
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts->year, parts->month,
                  parts->day, parts->hour, parts->minute, parts->second);
    return text;
}
