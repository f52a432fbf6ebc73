#include "calendar/Nutation.h"

#include <cmath>
#include <numbers>

namespace {

// Multiples of the Moon's mean elongation D, the Sun's mean anomaly M, the Moon's mean anomaly
// M', the Moon's argument of latitude F and the longitude of the Moon's ascending node Omega,
// and the coefficient of the sine of their sum, in units of 0.0001", constant and per century.
struct NutationTerm {
    signed char d, m, mp, f, omega;
    double coefficient;
    double perCentury;
};

constexpr NutationTerm kTerms[] = {
    {0, 0, 0, 0, 1, -171996, -174.2}, {-2, 0, 0, 2, 2, -13187, -1.6}, {0, 0, 0, 2, 2, -2274, -0.2},
    {0, 0, 0, 0, 2, 2062, 0.2},       {0, 1, 0, 0, 0, 1426, -3.4},    {0, 0, 1, 0, 0, 712, 0.1},
    {-2, 1, 0, 2, 2, -517, 1.2},      {0, 0, 0, 2, 1, -386, -0.4},    {0, 0, 1, 2, 2, -301, 0},
    {-2, -1, 0, 2, 2, 217, -0.5},     {-2, 0, 1, 0, 0, -158, 0},      {-2, 0, 0, 2, 1, 129, 0.1},
    {0, 0, -1, 2, 2, 123, 0},         {2, 0, 0, 0, 0, 63, 0},         {0, 0, 1, 0, 1, 63, 0.1},
    {2, 0, -1, 2, 2, -59, 0},         {0, 0, -1, 0, 1, -58, -0.1},    {0, 0, 1, 2, 1, -51, 0},
    {-2, 0, 2, 0, 0, 48, 0},          {0, 0, -2, 2, 1, 46, 0},        {2, 0, 0, 2, 2, -38, 0},
    {0, 0, 2, 2, 2, -31, 0},          {0, 0, 2, 0, 0, 29, 0},         {-2, 0, 1, 2, 2, 29, 0},
    {0, 0, 0, 2, 0, 26, 0},           {-2, 0, 0, 2, 0, -22, 0},       {0, 0, -1, 2, 1, 21, 0},
    {0, 2, 0, 0, 0, 17, -0.1},        {2, 0, -1, 0, 1, 16, 0},        {-2, 2, 0, 2, 2, -16, 0.1},
    {0, 1, 0, 0, 1, -15, 0},          {-2, 0, 1, 0, 1, -13, 0},       {0, -1, 0, 0, 1, -12, 0},
    {0, 0, 2, -2, 0, 11, 0},          {2, 0, -1, 2, 1, -10, 0},
};

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// a0 + a1 T + a2 T^2 + T^3 / a3, in degrees.
double Argument(double a0, double a1, double a2, double cubeDivisor, double t) {
    return a0 + t * (a1 + t * a2) + t * t * t / cubeDivisor;
}

}  // namespace

double NutationInLongitude(double jde) {
    const double t = (jde - 2451545.0) / 36525;
    const double d = Argument(297.85036, 445267.111480, -0.0019142, 189474, t);
    const double m = Argument(357.52772, 35999.050340, -0.0001603, -300000, t);
    const double mp = Argument(134.96298, 477198.867398, 0.0086972, 56250, t);
    const double f = Argument(93.27191, 483202.017538, -0.0036825, 327270, t);
    const double omega = Argument(125.04452, -1934.136261, 0.0020708, 450000, t);
    double sum = 0;
    for (const NutationTerm& term : kTerms) {
        const double argument =
            term.d * d + term.m * m + term.mp * mp + term.f * f + term.omega * omega;
        sum += (term.coefficient + term.perCentury * t) * std::sin(argument * kRadiansPerDegree);
    }
    return sum * 0.0001;
}
