#include "scheduling/TrimWhiteSpace.h"

#include <array>
#include <string_view>

namespace {

// UTF-8 forms of the non-ASCII spaces that glibc's iswspace accepts; no-break spaces are not
// among them.
constexpr std::array<std::string_view, 15> kWideSpaces = {
    "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
    "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u205F", "\u3000",
};

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Length of the white space that begins (front) or ends (!front) the text, or 0.
std::size_t SpaceAt(std::string_view text, bool front) {
    if (text.empty()) return 0;
    if (IsAsciiSpace(front ? text.front() : text.back())) return 1;
    for (const auto space : kWideSpaces) {
        if (front ? text.starts_with(space) : text.ends_with(space)) return space.size();
    }
    return 0;
}

}  // namespace

std::string TrimWhiteSpace(const std::string& text) {
    std::string_view view = text;
    while (const std::size_t n = SpaceAt(view, true)) view.remove_prefix(n);
    while (const std::size_t n = SpaceAt(view, false)) view.remove_suffix(n);
    return std::string(view);
}
