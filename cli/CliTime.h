#pragma once

#include "scheduling/LocalTimeText.h"

// Times on the command line are local, in the text form of LocalTimeText.h.
inline std::optional<CDateTime> ParseCliTime(const std::string& text) {
    return ParseLocalTime(text);
}
inline std::optional<CDateTime> ParseCliDate(const std::string& text) {
    return ParseLocalDate(text);
}
inline std::optional<std::pair<int, int>> ParseCliMonth(const std::string& text) {
    return ParseLocalMonth(text);
}
inline std::string FormatCliTime(const CDateTime& t) {
    return FormatLocalTime(t);
}
