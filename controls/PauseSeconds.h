#pragma once

#include <string_view>

// Turns the answer to the pause prompt into seconds to pause. An answer confirmed with "OK"
// that is all decimal digits gives its value (an empty answer gives 0, which means "until
// resumed by hand"); anything else, a value too large for 32-bit seconds, or a cancelled
// prompt gives -1, meaning "do not pause".
int PauseSecondsFromAnswer(bool confirmed, std::string_view answer);
