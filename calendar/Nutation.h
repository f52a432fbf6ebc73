#pragma once

// Nutation in longitude, in arcseconds, at a Julian Ephemeris Day: the terms of the IAU 1980
// theory down to 0.001", which leaves an error far below what the solar terms need (one
// arcsecond of the Sun's longitude is 24 seconds of time).
double NutationInLongitude(double jde);
