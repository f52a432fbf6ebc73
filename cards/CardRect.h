#pragma once

#include <cstdint>

// A rectangle in board client pixels; right and bottom are exclusive.
struct CardRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const CardRect&) const = default;
    bool Contains(std::int32_t x, std::int32_t y) const {
        return left <= x && x < right && top <= y && y < bottom;
    }
    // True when the two rectangles share at least one pixel.
    bool Intersects(const CardRect& other) const;
};
