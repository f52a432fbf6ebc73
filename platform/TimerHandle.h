#pragma once

#include <cstdint>

// Identifies one timer of the timer queue; kNoTimer means "no timer exists".
using TimerHandle = std::uint64_t;
inline constexpr TimerHandle kNoTimer = 0;
