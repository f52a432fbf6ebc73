#include "scheduling/CDateTime.h"

#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "platform/Clock.h"

namespace {

constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;
constexpr std::int64_t kSecondsPerDay = 86400;
// Day number of 1899-12-30 counted from 1970-01-01 (proleptic Gregorian).
constexpr std::int64_t kEpochFromUnixDays = -25569;

// Days from 1970-01-01 to the civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// The C library's broken-down form of local parts; daylight saving left for it to decide.
std::tm LocalTm(const CDateTime::Parts& parts) {
    std::tm local{};
    local.tm_year = parts.year - 1900;
    local.tm_mon = parts.month - 1;
    local.tm_mday = parts.day;
    local.tm_hour = parts.hour;
    local.tm_min = parts.minute;
    local.tm_sec = parts.second;
    local.tm_wday = parts.dayOfWeek;
    local.tm_yday = static_cast<int>(DaysFromCivil(parts.year, parts.month, parts.day) -
                                     DaysFromCivil(parts.year, 1, 1));
    local.tm_isdst = -1;
    return local;
}

// The value range of the years 100 ... 9999, with a day's slack for the fraction.
constexpr double kMinValue = -657435.0;
constexpr double kMaxValue = 2958466.0;

}  // namespace

double CDateTime::ToContinuous(double value) {
    return value >= 0 ? value : 2 * std::ceil(value) - value;
}

double CDateTime::FromContinuous(double continuous) {
    return continuous >= 0 ? continuous : 2 * std::floor(continuous) - continuous;
}

CDateTime CDateTime::Now() {
    return FromTimeT(CurrentClock().Now());
}

CDateTime CDateTime::FromTimeT(std::time_t moment) {
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr) return CDateTime(0.0, invalid);
    return FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec);
}

CDateTime CDateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    CDateTime t;
    t.SetParts(year, month, day, hour, minute, second);
    return t;
}

bool CDateTime::SetParts(int year, int month, int day, int hour, int minute, int second) {
    m_status = invalid;
    m_value = 0.0;
    if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1 || day > 31 ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return false;
    }
    const std::int64_t days = DaysFromCivil(year, month, day) - kEpochFromUnixDays;
    const double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
    const double value = days >= 0 ? days + fraction : days - fraction;
    // Round trip: a day that does not exist (2010-02-30) comes back as another date.
    const CDateTime candidate(value);
    const std::optional<Parts> back = candidate.GetParts();
    if (!back || back->year != year || back->month != month || back->day != day ||
        back->hour != hour || back->minute != minute || back->second != second) {
        return false;
    }
    m_value = value;
    m_status = valid;
    return true;
}

std::optional<CDateTime::Parts> CDateTime::GetParts() const {
    if (m_status != valid || !std::isfinite(m_value) || m_value < kMinValue ||
        m_value > kMaxValue) {
        return std::nullopt;
    }
    std::int64_t days = static_cast<std::int64_t>(std::trunc(m_value));
    std::int64_t seconds = std::llround(std::fabs(m_value - std::trunc(m_value)) * kSecondsPerDay);
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        ++days;
    }
    Parts parts;
    const std::int64_t unixDays = days + kEpochFromUnixDays;
    CivilFromDays(unixDays, parts.year, parts.month, parts.day);
    if (parts.year < kMinYear || parts.year > kMaxYear) return std::nullopt;
    parts.hour = static_cast<int>(seconds / 3600);
    parts.minute = static_cast<int>(seconds / 60 % 60);
    parts.second = static_cast<int>(seconds % 60);
    // 1970-01-01 was a Thursday.
    parts.dayOfWeek = static_cast<int>(((unixDays % 7) + 11) % 7);
    return parts;
}

std::optional<std::time_t> CDateTime::ToTimeT() const {
    const std::optional<Parts> parts = GetParts();
    if (!parts) return std::nullopt;
    std::tm local = LocalTm(*parts);
    const std::time_t moment = std::mktime(&local);
    if (moment == static_cast<std::time_t>(-1)) return std::nullopt;
    return moment;
}

bool CDateTime::operator<(const CDateTime& other) const {
    if (m_status != valid || other.m_status != valid) return false;
    return ToContinuous(m_value) < ToContinuous(other.m_value);
}

bool CDateTime::operator>(const CDateTime& other) const {
    if (m_status != valid || other.m_status != valid) return false;
    return ToContinuous(m_value) > ToContinuous(other.m_value);
}

bool CDateTime::operator==(const CDateTime& other) const {
    if (m_status == null && other.m_status == null) return true;
    return m_status == valid && other.m_status == valid && m_value == other.m_value;
}

CDateTimeSpan CDateTime::operator-(const CDateTime& other) const {
    // A difference with a time that is not valid has no meaning.
    if (m_status != valid || other.m_status != valid) return CDateTimeSpan::Invalid();
    return CDateTimeSpan(ToContinuous(m_value) - ToContinuous(other.m_value));
}

namespace {

// Times have whole-second resolution. Adding spans in floating point leaves errors that pile up
// over a walk of many steps (a day walked second by second would lose its last second), so a
// moved time is put back on the whole second, in the form SetParts gives: day + seconds / 86400.
double OnWholeSecond(double continuous) {
    if (!std::isfinite(continuous) || std::fabs(continuous) > 1e12) return continuous;
    // Floor by integer conversion: day plans take this step for every run.
    std::int64_t day = static_cast<std::int64_t>(continuous);
    if (static_cast<double>(day) > continuous) --day;
    // The fraction is not negative, so adding a half and truncating rounds it.
    std::int64_t seconds =
        static_cast<std::int64_t>((continuous - static_cast<double>(day)) * kSecondsPerDay + 0.5);
    if (seconds == kSecondsPerDay) {
        ++day;
        seconds = 0;
    }
    return static_cast<double>(day) +
           static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay);
}

}  // namespace

CDateTime CDateTime::operator+(const CDateTimeSpan& span) const {
    return CDateTime(FromContinuous(OnWholeSecond(ToContinuous(m_value) + span.Days())));
}

CDateTime CDateTime::operator-(const CDateTimeSpan& span) const {
    return CDateTime(FromContinuous(OnWholeSecond(ToContinuous(m_value) - span.Days())));
}

CDateTime& CDateTime::operator+=(const CDateTimeSpan& span) {
    m_value = FromContinuous(OnWholeSecond(ToContinuous(m_value) + span.Days()));
    return *this;
}

CDateTime& CDateTime::operator-=(const CDateTimeSpan& span) {
    m_value = FromContinuous(OnWholeSecond(ToContinuous(m_value) - span.Days()));
    return *this;
}

std::string CDateTime::ToText(const char* format) const {
    if (m_status == null) return {};
    const std::optional<Parts> parts = GetParts();
    if (!parts) return "Invalid DateTime";
    const std::tm local = LocalTm(*parts);
    char buffer[256];
    const std::size_t length = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, length);
}

namespace {

// Whether the local day that starts at `day` (a whole day count) is shorter than 24 hours, so
// that some of its times do not occur. The plans ask this for thousands of runs, and finding the
// moment of a local time is slow (mktime reads the zone each time), so each thread remembers
// the days it has asked about, for the zone in force.
bool DayHasGap(double day) {
    struct Known {
        std::string zone;
        std::unordered_map<double, bool> days;
    };
    thread_local Known known;
    const char* zone = std::getenv("TZ");
    if (known.zone != (zone ? zone : "")) {
        known.zone = zone ? zone : "";
        known.days.clear();
    }
    const auto [entry, added] = known.days.try_emplace(day, false);
    if (added) {
        const std::optional<std::time_t> start = CDateTime(day).ToTimeT();
        const std::optional<std::time_t> end = CDateTime(day + 1).ToTimeT();
        entry->second = start && end && *end - *start < 86400;
    }
    return entry->second;
}

}  // namespace

bool ClockShowsEveryTimeOfDay(const CDateTime& t) {
    return t.IsValid() && t.Value() >= 0 && !DayHasGap(std::floor(t.Value()));
}

CDateTime ShownByClock(const CDateTime& t) {
    if (ClockShowsEveryTimeOfDay(t)) return t;
    const std::optional<std::time_t> moment = t.ToTimeT();
    if (!moment) return t;
    const CDateTime shown = CDateTime::FromTimeT(*moment);
    return shown.IsValid() ? shown : t;
}

int DaysInMonth(int month, int year) {
    if (month < 1 || month > 12) return 0;
    if (month == 12) return 31;
    const std::int64_t next = DaysFromCivil(year, month + 1, 1);
    int y = 0, m = 0, d = 0;
    CivilFromDays(next - 1, y, m, d);
    return d;
}

CDateTime StartOfDay(const CDateTime& t) {
    const std::optional<CDateTime::Parts> parts = t.GetParts();
    if (!parts) return CDateTime(0.0, CDateTime::invalid);
    return CDateTime::FromParts(parts->year, parts->month, parts->day);
}

CDateTime StartOfNextDay(const CDateTime& t) {
    // From the epoch on the day is the integer part of the day count; the walks of a month take
    // this step for every day, so it avoids the round trip through parts.
    constexpr double kLastDay = 2958465.0;  // 9999-12-31
    if (t.IsValid() && t.Value() >= 0 && t.Value() < kLastDay) {
        return CDateTime(std::floor(t.Value()) + 1);
    }
    const CDateTime start = StartOfDay(t);
    if (!start.IsValid()) return start;
    return start + CDateTimeSpan::FromDays(1);
}

int SecondsToNextDay() {
    const CDateTime now = CDateTime::Now();
    const CDateTime midnight = StartOfNextDay(now);
    if (!midnight.IsValid()) return 86400;
    return static_cast<int>((midnight - now).TotalSeconds());
}

std::int64_t SecondsSince1900(const CDateTime& t) {
    return (t - CDateTime::FromParts(1900, 1, 1)).TotalSeconds();
}
