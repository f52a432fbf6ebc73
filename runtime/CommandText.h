#pragma once

#include <optional>
#include <string>

// A task's command text taken apart: the program, file or address before the first double
// quote, and the parameters between that quote and the next one (or the end). Text after the
// closing quote is dropped. Both are trimmed of white space (TrimWhiteSpace).
struct CommandText {
    std::string file;
    // Absent when the quotes hold nothing at all; a text of blanks gives an empty text.
    std::optional<std::string> parameters;
};

CommandText SplitCommand(const std::string& command);
