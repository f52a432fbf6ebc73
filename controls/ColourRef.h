#pragma once

#include <cstdint>

// A colour as a 0x00BBGGRR word: red in the low byte, as the fills and the labels store them.
using ColourRef = std::uint32_t;

constexpr std::uint8_t RedOf(ColourRef colour) {
    return colour & 0xFF;
}
constexpr std::uint8_t GreenOf(ColourRef colour) {
    return (colour >> 8) & 0xFF;
}
constexpr std::uint8_t BlueOf(ColourRef colour) {
    return (colour >> 16) & 0xFF;
}

constexpr ColourRef MakeColourRef(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return ColourRef{red} | (ColourRef{green} << 8) | (ColourRef{blue} << 16);
}
