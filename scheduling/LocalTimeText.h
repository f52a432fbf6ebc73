#pragma once

#include <optional>
#include <string>
#include <utility>

#include "scheduling/CDateTime.h"

// Local times as text, as people type them and as other programs exchange them with us:
// "YYYY-MM-DD HH:MM:SS", or "YYYY-MM-DD" for 00:00:00.
std::optional<CDateTime> ParseLocalTime(const std::string& text);
// "YYYY-MM-DD" only.
std::optional<CDateTime> ParseLocalDate(const std::string& text);
// "YYYY-MM" as a month and a year.
std::optional<std::pair<int, int>> ParseLocalMonth(const std::string& text);
// "YYYY-MM-DD HH:MM:SS"; "invalid" for a time without parts.
std::string FormatLocalTime(const CDateTime& t);
