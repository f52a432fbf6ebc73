/*
 * Reads the digits from left to right into a running total and gives up at the first unusable one.
 */
#include "controls/PauseSeconds.h"

#include <limits>

int PauseSecondsFromAnswer(bool confirmed, std::string_view answer) {
    if (!confirmed) return -1;
    constexpr long long kMaxSeconds = std::numeric_limits<int>::max();
    long long seconds = 0;
    for (const char c : answer) {
        if (c < '0' || c > '9') return -1;
        seconds = seconds * 10 + (c - '0');
        // Testing after every digit keeps the total far below the long long limit, however long
        // the answer is.
        if (seconds > kMaxSeconds) return -1;
    }
    return static_cast<int>(seconds);
}
