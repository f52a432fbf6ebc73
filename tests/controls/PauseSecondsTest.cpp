/*
 * Checks how the text typed for a pause becomes a number of seconds, with -1 for an answer that
 * was not confirmed or cannot be used.
 */
#include "controls/PauseSeconds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PauseCase {
    bool confirmed;
    std::string answer;
    int seconds;
};

TEST(PauseSecondsFromAnswer, ConvertsOnlyConfirmedAllDigitAnswers) {
    // A confirmed empty field counts as 0, which must stay distinct from -1; without confirmation
    // even a valid 30 gives -1.
    const PauseCase cases[] = {
        {true, "", 0},
        {true, "0", 0},
        {true, "30", 30},
        {true, "007", 7},
        {true, "2147483647", 2147483647},
        {true, "2147483648", -1},                  // beyond 32-bit seconds
        {true, "99999999999999999999999999", -1},  // would overflow any integer
        {true, "12a", -1},
        {true, "-5", -1},
        {true, "+5", -1},
        {true, " 5", -1},
        {true, "5 ", -1},
        {true, "\xef\xbc\x95", -1},  // full-width digit five is not a decimal digit here
        {false, "30", -1},
        {false, "", -1},
    };
    for (const PauseCase& c : cases) {
        EXPECT_EQ(PauseSecondsFromAnswer(c.confirmed, c.answer), c.seconds)
            << "confirmed=" << c.confirmed << " answer=\"" << c.answer << "\"";
    }
}

}  // namespace
