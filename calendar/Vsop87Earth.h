#pragma once

#include <array>
#include <cstddef>

// One term a * cos(b + c * tau) of a VSOP87 series, tau in Julian millennia of 365250 days from
// J2000.0 (Terrestrial Time).
struct Vsop87Term {
    double a;
    double b;
    double c;
};

struct Vsop87Series {
    const Vsop87Term* terms;
    std::size_t count;
};

// The Earth's heliocentric ecliptic longitude L and latitude B in radians and its distance R from
// the Sun in astronomical units, referred to the ecliptic and equinox of date (VSOP87D): the sum
// over k of tau^k times the sum of series k. The data files are generated from the published
// tables by calendar/tools/vsop87-to-cpp.mjs.
extern const std::array<Vsop87Series, 6> kEarthL;
extern const std::array<Vsop87Series, 5> kEarthB;
extern const std::array<Vsop87Series, 6> kEarthR;
