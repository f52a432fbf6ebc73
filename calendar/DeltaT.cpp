/*
 * Picks a polynomial by the year and evaluates it at the distance from that polynomial's own base
 * year. The tests run in ascending order and check only upper bounds, so their order matters.
 */
#include "calendar/DeltaT.h"

namespace {

// a0 + a1 t + a2 t^2 + ...
template <int N>
double Polynomial(const double (&coefficients)[N], double t) {
    // Works from the highest coefficient down, which needs no powers: three coefficients give (a2
    // * t + a1) * t + a0.
    double sum = 0;
    for (int k = N - 1; k >= 0; --k) sum = sum * t + coefficients[k];
    return sum;
}

}  // namespace

double DeltaTSeconds(double y) {
    if (y < 1860) {
        return Polynomial<8>({13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272,
                              -0.0000001699, 0.000000000875},
                             y - 1800);
    }
    if (y < 1900) {
        return Polynomial<6>({7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174},
                             y - 1860);
    }
    if (y < 1920) {
        return Polynomial<5>({-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197}, y - 1900);
    }
    if (y < 1941) return Polynomial<4>({21.20, 0.84493, -0.076100, 0.0020936}, y - 1920);
    // The base year lies inside the span, so t runs from -9 to 11.
    if (y < 1961) return Polynomial<4>({29.07, 0.407, -1.0 / 233, 1.0 / 2547}, y - 1950);
    if (y < 1986) return Polynomial<4>({45.45, 1.067, -1.0 / 260, -1.0 / 718}, y - 1975);
    if (y < 2005) {
        return Polynomial<6>({63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599},
                             y - 2000);
    }
    if (y < 2050) return Polynomial<3>({62.92, 0.32217, 0.005589}, y - 2000);
    // Centuries from 1820. At 2050 the parabola gives 149.28 and the linear term takes off 56.28,
    // leaving 93.0, which meets the polynomial above; at 2150 the term is 0.
    const double u = (y - 1820) / 100;
    const double parabola = -20 + 32 * u * u;
    // Until 2150 a linear term joins the forecast smoothly to the parabola.
    if (y < 2150) return parabola - 0.5628 * (2150 - y);
    return parabola;
}
