#pragma once

// Terrestrial Time minus Universal Time, in seconds, at a moment given as a decimal year (2024.5
// is mid-2024). The polynomials of Espenak and Meeus (2006) for 1800 to 2150, and their long-term
// parabola after; they fit the observed values within a few seconds to the present, and after
// it are a forecast whose error grows to minutes by 2200.
double DeltaTSeconds(double decimalYear);
