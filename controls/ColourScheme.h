#pragma once

#include <array>

#include "controls/ColourRef.h"

struct ColourScheme {
    ColourRef a;
    ColourRef b;
    ColourRef c;
};

inline constexpr int kColourSchemeCount = 42;

// The colour schemes a random background picks from, indexed 0..41.
const std::array<ColourScheme, kColourSchemeCount>& ColourSchemeTable();

// A row picked uniformly from the table with the program-wide generator.
const ColourScheme& RandomColourScheme();
