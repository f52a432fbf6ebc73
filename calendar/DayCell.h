#pragma once

#include <cstdint>

#include "controls/ColourRef.h"

// The cell is today's; set when its month is built.
inline constexpr std::uint32_t CELL_TODAY = 0x2;
// The day has tasks; set or cleared each time the cell is painted.
inline constexpr std::uint32_t CELL_MARKED = 0x4;

// One cell of the month grid.
struct DayCell {
    std::uint16_t day = 0;     // day of the month; 0 = empty cell
    ColourRef background = 0;  // fill while the cell is not marked
    ColourRef text = 0;        // day number and lunar text while the cell is not marked
    std::uint32_t flags = 0;
};
