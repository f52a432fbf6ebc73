/*
 * Runs a table of command lines through SplitCommand: the trimmed text before the first double
 * quote is expected as the file, and the trimmed text up to the next quote, or to the end when
 * none follows, as the parameters.
 */
#include "runtime/CommandText.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandTextTest, SplitsTheProgramFromTheQuotedParameters) {
    struct Case {
        const char* command;
        const char* file;
        // Distinguishes no parameters from empty ones: nothing between the quotes gives nullopt,
        // while blanks alone are trimmed to an empty string.
        std::optional<std::string> parameters;
    };
    const Case cases[] = {
        {"notepad \"C:/a b.txt\"", "notepad", "C:/a b.txt"},
        {"https://example.com/?q=1", "https://example.com/?q=1", std::nullopt},
        {"prog \"one two\" three", "prog", "one two"},
        {"prog \"open ended", "prog", "open ended"},
        {"prog \"\"", "prog", std::nullopt},
        {"prog \"", "prog", std::nullopt},
        {"  prog  \"  one  two  \"", "prog", "one  two"},
        {"prog \"   \"", "prog", ""},
        {"\"starts with a quote\"", "", "starts with a quote"},
        {"", "", std::nullopt},
        // Full-width blanks, as a Chinese keyboard types them, are trimmed too.
        {"\u3000记事本\u3000\"\u3000周报.txt\u3000\"", "记事本", "周报.txt"},
        // A no-break space is not white space.
        {"prog\u00A0", "prog\u00A0", std::nullopt},
    };
    for (const auto& c : cases) {
        const CommandText split = SplitCommand(c.command);
        EXPECT_EQ(split.file, c.file) << c.command;
        EXPECT_EQ(split.parameters, c.parameters) << c.command;
    }
}

}  // namespace
