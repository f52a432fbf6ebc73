#include "calendar/SolarTerms.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "calendar/DeltaT.h"
#include "calendar/LunarCalendar.h"
#include "calendar/SunPosition.h"

namespace {

constexpr double kJulianDayOf1901 = 2415385.5;  // 1901-01-01 00:00 UT, day index 0
constexpr double kDaysPerTropicalYear = 365.2422;
constexpr double kChinaStandardTimeDays = 8.0 / 24;
constexpr int kYears = kLastSolarTermYear - kFirstSolarTermYear + 1;

// The angle from `from` to `to`, -180 to 180 degrees.
double DegreesBetween(double from, double to) {
    double difference = std::fmod(to - from, 360.0);
    if (difference > 180) difference -= 360;
    if (difference <= -180) difference += 360;
    return difference;
}

double DecimalYearOf(double julianDay) {
    return 2000 + (julianDay - 2451545.0) / kDaysPerTropicalYear;
}

SolarTermMoment MomentOf(int year, int number) {
    const double jde = SolarTermJde(year, number);
    const double universal = jde - DeltaTSeconds(DecimalYearOf(jde)) / 86400;
    const double local = universal + kChinaStandardTimeDays - kJulianDayOf1901;
    double day = std::floor(local);
    auto second = static_cast<int32_t>(std::lround((local - day) * 86400));
    if (second == 86400) {
        day += 1;
        second = 0;
    }
    return {number, SolarDateOfDayIndex(static_cast<int32_t>(day)), second};
}

struct YearTerms {
    std::once_flag computed;
    std::array<SolarTermMoment, 24> terms;
    std::array<int32_t, 24> dayIndexes;  // of the terms' dates, for quick lookups by day
};

std::array<YearTerms, kYears>& Cache() {
    static std::array<YearTerms, kYears> cache;
    return cache;
}

const YearTerms* TermsOf(int year) {
    if (year < kFirstSolarTermYear || year > kLastSolarTermYear) return nullptr;
    YearTerms& entry = Cache()[year - kFirstSolarTermYear];
    std::call_once(entry.computed, [&] {
        for (int number = 1; number <= 24; ++number) {
            const SolarTermMoment moment = MomentOf(year, number);
            entry.terms[number - 1] = moment;
            entry.dayIndexes[number - 1] =
                *DayIndexFrom1901(moment.date.year, moment.date.month, moment.date.day);
        }
    });
    return &entry;
}

}  // namespace

double SolarTermJde(int year, int number) {
    const double target = SolarTermLongitude(number);
    // Near January 1st the Sun stands at about 280 degrees and moves about a degree a day, a
    // guess within three days. One step at the mean motion comes within a few hours; from there
    // secant steps close in on the moment, to a ten-thousandth of a second.
    double before = kJulianDayOf1901 + *DayIndexFrom1901(static_cast<uint16_t>(year), 1, 1) +
                    std::fmod(target - 280 + 360, 360.0) * kDaysPerTropicalYear / 360;
    double offBefore = DegreesBetween(ApparentSolarLongitude(before), target);
    double jde = before + offBefore * kDaysPerTropicalYear / 360;
    for (int step = 0; step < 10; ++step) {
        const double off = DegreesBetween(ApparentSolarLongitude(jde), target);
        if (off == offBefore) break;
        const double next = jde + off * (jde - before) / (offBefore - off);
        before = jde;
        offBefore = off;
        jde = next;
        if (std::abs(jde - before) < 1e-9) break;
    }
    return jde;
}

const std::array<SolarTermMoment, 24>* SolarTermsOfYear(int year) {
    const YearTerms* entry = TermsOf(year);
    return entry ? &entry->terms : nullptr;
}

int SolarTermOn(const SolarDate& date) {
    const std::optional<int32_t> index = DayIndexFrom1901(date.year, date.month, date.day);
    if (!index) return -1;
    return SolarTermOnDay(date, *index);
}

int SolarTermOnDay(const SolarDate& date, int32_t dayIndex) {
    const YearTerms* entry = TermsOf(date.year);
    if (!entry) return -1;
    // Each month holds two terms, 2 * month - 1 and 2 * month; a neighbour is looked at too, so
    // that no assumption of a term's exact day is made.
    const int first = std::max(1, 2 * date.month - 2);
    const int last = std::min(24, 2 * date.month + 1);
    for (int number = first; number <= last; ++number) {
        if (entry->dayIndexes[number - 1] == dayIndex) return number;
    }
    return 0;
}
