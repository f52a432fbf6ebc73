#pragma once

// The Sun as seen from the centre of the Earth, from the VSOP87 theory of the Earth's motion.
// Times are Julian Ephemeris Days (Terrestrial Time).

struct SunPosition {
    double longitude;  // degrees, 0 to 360
    double latitude;   // degrees
    double radius;     // astronomical units
};

// The geometric position, referred to the FK5 system and the mean ecliptic and equinox of date.
SunPosition GeometricSun(double jde);

// The apparent ecliptic longitude in degrees, 0 to 360: the geometric one with nutation and
// aberration, referred to the true equinox of date. The solar terms are its multiples of 15.
double ApparentSolarLongitude(double jde);
