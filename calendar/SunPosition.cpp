/*
 * Turns a Julian Ephemeris Day into the Sun's position by summing the Earth's VSOP87 series and
 * reversing the direction. ApparentSolarLongitude builds on GeometricSun: it adds nutation and
 * aberration, both in arcseconds, and wraps the sum into the circle again.
 */
#include "calendar/SunPosition.h"

#include <cmath>
#include <numbers>

#include "calendar/Nutation.h"
#include "calendar/Vsop87Earth.h"

namespace {

constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
constexpr double kArcsecondsPerDegree = 3600;

template <std::size_t N>
double SumSeries(const std::array<Vsop87Series, N>& series, double tau) {
    double sum = 0;
    double power = 1;
    for (const Vsop87Series& s : series) {
        double part = 0;
        for (std::size_t k = 0; k < s.count; ++k) {
            part += s.terms[k].a * std::cos(s.terms[k].b + s.terms[k].c * tau);
        }
        // At the k-th series power is tau^k, so the series must stand in order of rising exponent.
        sum += part * power;
        power *= tau;
    }
    return sum;
}

// fmod keeps the sign of its first argument: -30 stays -30 and needs the added turn to become 330.
double InDegreeCircle(double degrees) {
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

}  // namespace

SunPosition GeometricSun(double jde) {
    const double tau = (jde - 2451545.0) / 365250;
    // The Sun stands opposite the Earth's heliocentric direction.
    double longitude = InDegreeCircle(SumSeries(kEarthL, tau) * kDegreesPerRadian + 180);
    double latitude = -SumSeries(kEarthB, tau) * kDegreesPerRadian;
    const double radius = SumSeries(kEarthR, tau);

    // VSOP87's dynamical ecliptic and equinox differ slightly from the FK5 system.
    const double t = tau * 10;
    const double shifted = (longitude - 1.397 * t - 0.00031 * t * t) / kDegreesPerRadian;
    const double cosShifted = std::cos(shifted);
    const double sinShifted = std::sin(shifted);
    // This reads the latitude before its own correction, so the longitude has to be shifted first.
    longitude +=
        (-0.09033 + 0.03916 * (cosShifted + sinShifted) * std::tan(latitude / kDegreesPerRadian)) /
        kArcsecondsPerDegree;
    latitude += 0.03916 * (cosShifted - sinShifted) / kArcsecondsPerDegree;
    return {InDegreeCircle(longitude), latitude, radius};
}

double ApparentSolarLongitude(double jde) {
    const SunPosition sun = GeometricSun(jde);
    // Annual aberration: light takes R times 499 seconds to come from the Sun.
    const double aberration = -20.4898 / sun.radius;
    return InDegreeCircle(sun.longitude +
                          (NutationInLongitude(jde) + aberration) / kArcsecondsPerDegree);
}
