/*
 * Cuts a command text at its first double quote: edit "a b.txt" rest gives the file edit and the
 * parameters a b.txt.
 */
#include "runtime/CommandText.h"

#include "scheduling/TrimWhiteSpace.h"

CommandText SplitCommand(const std::string& command) {
    const std::size_t quote = command.find('"');
    if (quote == std::string::npos) return {TrimWhiteSpace(command), std::nullopt};
    const std::size_t start = quote + 1;
    std::size_t end = command.find('"', start);
    if (end == std::string::npos) end = command.size();
    CommandText result{TrimWhiteSpace(command.substr(0, quote)), std::nullopt};
    // A quote as the last character leaves end equal to start, so the parameters stay absent.
    if (end > start) result.parameters = TrimWhiteSpace(command.substr(start, end - start));
    return result;
}
