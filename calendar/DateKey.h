#pragma once

#include <cstdint>

// A day as one unsigned number: year in bits 16 to 31, month in bits 8 to 15, day in bits 0 to 7.
// It is how a day passes between the calendar, its owner, the month plan and the day detail;
// keys of the same month are consecutive, so a sorted collection of them is in date order.
using DateKey = std::uint32_t;

constexpr DateKey MakeDateKey(int year, int month, int day) {
    return (static_cast<DateKey>(year) << 16) | (static_cast<DateKey>(month & 0xFF) << 8) |
           static_cast<DateKey>(day & 0xFF);
}

constexpr int DateKeyYear(DateKey key) {
    return static_cast<int>(key >> 16);
}
constexpr int DateKeyMonth(DateKey key) {
    return static_cast<int>((key >> 8) & 0xFF);
}
constexpr int DateKeyDay(DateKey key) {
    return static_cast<int>(key & 0xFF);
}
