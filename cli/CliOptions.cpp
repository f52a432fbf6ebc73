/*
 * Helpers for reading option values, which report bad input through an empty optional.
 */
#include "cli/CliOptions.h"

std::optional<std::string> TakeOptionValue(const CliArgs& args, std::size_t& index,
                                           std::string& error) {
    if (index + 1 >= args.size()) {
        error = args[index] + " needs a value";
        return std::nullopt;
    }
    // With the option at index 2, index becomes 4 and the value is read from 3.
    index += 2;
    return args[index - 1];
}

std::optional<int> ParseBoundedInt(const std::string& text, int minimum, int maximum) {
    // Nine digits reach at most 999999999, so the sum below cannot overflow a 32-bit int.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < minimum || value > maximum) return std::nullopt;
    return value;
}
