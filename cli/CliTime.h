#pragma once

#include <optional>
#include <string>
#include <utility>

#include "scheduling/CDateTime.h"

// Times on the command line are local: "YYYY-MM-DD HH:MM:SS", or "YYYY-MM-DD" for 00:00:00.
std::optional<CDateTime> ParseCliTime(const std::string& text);
// "YYYY-MM-DD" only.
std::optional<CDateTime> ParseCliDate(const std::string& text);
// "YYYY-MM" as a month and a year.
std::optional<std::pair<int, int>> ParseCliMonth(const std::string& text);
// "YYYY-MM-DD HH:MM:SS"; "invalid" for a time without parts.
std::string FormatCliTime(const CDateTime& t);
