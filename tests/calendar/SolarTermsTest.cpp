#include "calendar/SolarTerms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <thread>
#include <vector>

#include "calendar/DeltaT.h"
#include "calendar/LunarCalendar.h"
#include "calendar/Nutation.h"
#include "calendar/SunPosition.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// Minutes from 1901-01-01 00:00, China Standard Time.
int64_t MinuteOf(const SolarDate& date, int hour, int minute) {
    return int64_t{*DayIndexFrom1901(date.year, date.month, date.day)} * 1440 + hour * 60 + minute;
}

double MinutesOf(const SolarTermMoment& moment) {
    return static_cast<double>(MinuteOf(moment.date, 0, 0)) + moment.second / 60.0;
}

// The timer's workers and the window thread may ask for a year no one has asked for yet at the
// same moment: it is computed once and all of them see the same terms.
TEST(SolarTerms, AYearAskedForByManyThreadsAtOnceIsComputedOnce) {
    constexpr int kThreads = 4;
    std::array<const std::array<SolarTermMoment, 24>*, kThreads> seen{};
    std::array<int, kThreads> terms{};
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                terms[t] = SolarTermOn({2123, 12, 22}) + SolarTermOn({2123, 12, 21});
                seen[t] = SolarTermsOfYear(2123);
            });
        }
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(seen[t], seen[0]);
        EXPECT_EQ(terms[t], 24);
    }
}

TEST(SunPosition, MeeusWorkedExamples) {
    // Nutation on 1987 April 10, 0h TD: -3.788".
    EXPECT_NEAR(NutationInLongitude(2446895.5), -3.788, 0.001);
    // The Sun on 1992 October 13, 0h TD, from the full VSOP87: 199°54'26.18", +0.72" (FK5).
    const SunPosition sun = GeometricSun(2448908.5);
    EXPECT_NEAR(sun.longitude, 199 + 54 / 60.0 + 26.18 / 3600, 0.01 / 3600);
    EXPECT_NEAR(sun.latitude * 3600, 0.72, 0.01);
    EXPECT_NEAR(sun.radius, 0.9976, 0.0001);
    // The June solstice of 1962: 21h24m42s TD on June 21.
    const double jde = SolarTermJde(1962, 12);
    EXPECT_NEAR((jde - 2437836.5) * 86400, 21 * 3600 + 24 * 60 + 42, 1.0);
}

// Equinoxes and solstices as the astronomical almanacs publish them (UTC moments, here in China
// Standard Time), and a few terms of recent Chinese almanacs. Published moments are rounded to
// the minute, so the computed moment lies within a minute of each.
struct AlmanacMoment {
    int number;
    SolarDate date;
    int hour;
    int minute;
};

TEST(SolarTerms, WithinAMinuteOfPublishedMoments) {
    const AlmanacMoment moments[] = {
        {12, {1962, 6, 22}, 5, 24},   {6, {2000, 3, 20}, 15, 35},   {12, {2000, 6, 21}, 9, 48},
        {18, {2000, 9, 23}, 1, 28},   {24, {2000, 12, 21}, 21, 37}, {6, {2010, 3, 21}, 1, 32},
        {12, {2010, 6, 21}, 19, 28},  {18, {2010, 9, 23}, 11, 9},   {24, {2010, 12, 22}, 7, 38},
        {6, {2016, 3, 20}, 12, 30},   {12, {2016, 6, 21}, 6, 34},   {18, {2016, 9, 22}, 22, 21},
        {24, {2016, 12, 21}, 18, 44}, {6, {2021, 3, 20}, 17, 37},   {12, {2021, 6, 21}, 11, 32},
        {18, {2021, 9, 23}, 3, 21},   {24, {2021, 12, 21}, 23, 59}, {3, {2024, 2, 4}, 16, 27},
        {6, {2024, 3, 20}, 11, 6},    {7, {2024, 4, 4}, 15, 2},     {12, {2024, 6, 21}, 4, 51},
        {18, {2024, 9, 22}, 20, 44},  {24, {2024, 12, 21}, 17, 20}, {3, {2025, 2, 3}, 22, 10},
        {6, {2025, 3, 20}, 17, 1},    {12, {2025, 6, 21}, 10, 42},  {18, {2025, 9, 23}, 2, 19},
        {24, {2025, 12, 21}, 23, 3},
    };
    for (const AlmanacMoment& published : moments) {
        const std::array<SolarTermMoment, 24>* terms = SolarTermsOfYear(published.date.year);
        ASSERT_TRUE(terms);
        const SolarTermMoment& computed = (*terms)[published.number - 1];
        EXPECT_EQ(computed.number, published.number);
        EXPECT_EQ(computed.date, published.date) << published.date.year << " " << published.number;
        EXPECT_NEAR(MinutesOf(computed),
                    static_cast<double>(MinuteOf(published.date, published.hour, published.minute)),
                    1.0)
            << published.date.year << " term " << published.number;
    }
}

// Meeus's approximate equinoxes and solstices (mean moments and 24 periodic terms, good to about
// a minute from 1951 to 2050) are an independent series; the two agree over the whole span.
double ApproximateEquinoxOrSolstice(int year, int quarter) {
    static constexpr double kMean[4][5] = {
        {2451623.80984, 365242.37404, 0.05169, -0.00411, -0.00057},
        {2451716.56767, 365241.62603, 0.00325, 0.00888, -0.00030},
        {2451810.21715, 365242.01767, -0.11575, 0.00337, 0.00078},
        {2451900.05952, 365242.74049, -0.06223, -0.00823, 0.00032},
    };
    static constexpr double kPeriodic[24][3] = {
        {485, 324.96, 1934.136},  {203, 337.23, 32964.467}, {199, 342.08, 20.186},
        {182, 27.85, 445267.112}, {156, 73.14, 45036.886},  {136, 171.52, 22518.443},
        {77, 222.54, 65928.934},  {74, 296.72, 3034.906},   {70, 243.58, 9037.513},
        {58, 119.81, 33718.147},  {52, 297.17, 150.678},    {50, 21.02, 2281.226},
        {45, 247.54, 29929.562},  {44, 325.15, 31555.956},  {29, 60.93, 4443.417},
        {18, 155.12, 67555.328},  {17, 288.79, 4562.452},   {16, 198.04, 62894.029},
        {14, 199.76, 31436.921},  {12, 95.39, 14577.848},   {12, 287.11, 31931.756},
        {12, 320.81, 34777.259},  {9, 227.73, 1222.114},    {8, 15.45, 16859.074},
    };
    const double y = (year - 2000) / 1000.0;
    const double* a = kMean[quarter];
    const double mean = a[0] + y * (a[1] + y * (a[2] + y * (a[3] + y * a[4])));
    const double t = (mean - 2451545.0) / 36525;
    const double w = (35999.373 * t - 2.47) * kRadiansPerDegree;
    const double speed = 1 + 0.0334 * std::cos(w) + 0.0007 * std::cos(2 * w);
    double sum = 0;
    for (const auto& term : kPeriodic)
        sum += term[0] * std::cos((term[1] + term[2] * t) * kRadiansPerDegree);
    return mean + 0.00001 * sum / speed;
}

TEST(SolarTerms, AgreeWithAnIndependentSeriesFrom1901To2050) {
    for (int year = 1901; year <= 2050; ++year) {
        for (int quarter = 0; quarter < 4; ++quarter) {
            const double difference = (SolarTermJde(year, 6 + 6 * quarter) -
                                       ApproximateEquinoxOrSolstice(year, quarter)) *
                                      86400;
            ASSERT_LT(std::abs(difference), 60.0) << year << " quarter " << quarter;
        }
    }
}

// Over the whole span each term falls in its own month, two a month, in order.
TEST(SolarTerms, EveryYearFrom1800To2200HasItsTermsInOrder) {
    for (int year = kFirstSolarTermYear; year <= kLastSolarTermYear; ++year) {
        const std::array<SolarTermMoment, 24>* terms = SolarTermsOfYear(year);
        ASSERT_TRUE(terms) << year;
        double previous = -1e12;
        for (const SolarTermMoment& term : *terms) {
            ASSERT_EQ(term.date.year, year);
            ASSERT_EQ(term.date.month, (term.number + 1) / 2) << year << " term " << term.number;
            ASSERT_GE(term.second, 0);
            ASSERT_LT(term.second, 86400);
            const double minutes = MinutesOf(term);
            ASSERT_GT(minutes - previous, 14 * 1440.0) << year << " term " << term.number;
            previous = minutes;
        }
    }
    EXPECT_FALSE(SolarTermsOfYear(kFirstSolarTermYear - 1));
    EXPECT_FALSE(SolarTermsOfYear(kLastSolarTermYear + 1));
}

TEST(SolarTermOn, NamesTheTermOfTheDay) {
    EXPECT_EQ(SolarTermOn({2024, 4, 4}), 7);  // 清明
    EXPECT_EQ(SolarTermNames[7 - 1], "清明");
    EXPECT_EQ(SolarTermOn({2024, 4, 5}), 0);
    // 冬至 2021 came at 23:59 China Standard Time: still the 21st.
    EXPECT_EQ(SolarTermOn({2021, 12, 21}), 24);
    EXPECT_EQ(SolarTermOn({2021, 12, 22}), 0);
    EXPECT_EQ(SolarTermOn({2025, 1, 5}), 1);  // 小寒
    EXPECT_EQ(SolarTermOn({1799, 12, 22}), -1);
    EXPECT_EQ(SolarTermOn({2201, 1, 5}), -1);
    EXPECT_EQ(SolarTermOn({2024, 2, 30}), -1);
    EXPECT_GE(SolarTermOn({1800, 1, 1}), 0);
}

TEST(DeltaT, MatchesObservedValuesAndJoinsItsPieces) {
    EXPECT_NEAR(DeltaTSeconds(1900.0), -2.7, 1.0);
    EXPECT_NEAR(DeltaTSeconds(1950.0), 29.1, 1.0);
    EXPECT_NEAR(DeltaTSeconds(2000.0), 63.8, 1.0);
    for (const double boundary :
         {1860.0, 1900.0, 1920.0, 1941.0, 1961.0, 1986.0, 2005.0, 2050.0, 2150.0}) {
        EXPECT_NEAR(DeltaTSeconds(boundary - 1e-9), DeltaTSeconds(boundary), 0.5) << boundary;
    }
}

}  // namespace
