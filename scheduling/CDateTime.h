#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "scheduling/CDateTimeSpan.h"

// A point in local time: days since 1899-12-30 00:00:00, the fraction being the time of day.
// Before the epoch the integer part counts days backwards while the fraction still adds time
// forwards; comparisons and arithmetic work on the continuous form of the value.
class CDateTime {
public:
    enum Status { valid = 0, invalid = 1, null = 2 };

    struct Parts {
        int year = 0;
        int month = 0;      // 1 ... 12
        int day = 0;        // 1 ... 31
        int hour = 0;       // 0 ... 23
        int minute = 0;     // 0 ... 59
        int second = 0;     // 0 ... 59
        int dayOfWeek = 0;  // 0 = Sunday ... 6 = Saturday
    };

    CDateTime() = default;
    explicit CDateTime(double value, Status status = valid) : m_value(value), m_status(status) {}

    // The current local time in whole seconds, read from the clock in force.
    static CDateTime Now();
    // Local time of a moment given as seconds since 1970-01-01 UTC; invalid if it has none.
    static CDateTime FromTimeT(std::time_t moment);
    // A time built by SetParts (invalid when the parts name no real moment).
    static CDateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                               int second = 0);

    // Sets the value from parts; invalid when they do not name a real moment of 100 ... 9999.
    bool SetParts(int year, int month, int day, int hour, int minute, int second);
    std::optional<Parts> GetParts() const;
    // The moment this local time names, for waiting on the wall clock (mktime's reading of
    // daylight saving); nullopt when the time has no parts.
    std::optional<std::time_t> ToTimeT() const;

    double Value() const { return m_value; }
    Status GetStatus() const { return m_status; }
    bool IsValid() const { return m_status == valid; }

    bool operator<(const CDateTime& other) const;
    bool operator>(const CDateTime& other) const;
    bool operator<=(const CDateTime& other) const { return *this < other || *this == other; }
    bool operator>=(const CDateTime& other) const { return *this > other || *this == other; }
    bool operator==(const CDateTime& other) const;
    bool operator!=(const CDateTime& other) const { return !(*this == other); }

    CDateTimeSpan operator-(const CDateTime& other) const;
    CDateTime operator+(const CDateTimeSpan& span) const;
    CDateTime operator-(const CDateTimeSpan& span) const;
    CDateTime& operator+=(const CDateTimeSpan& span);
    CDateTime& operator-=(const CDateTimeSpan& span);

    // strftime-style text of the local parts; "" for null, "Invalid DateTime" for invalid.
    std::string ToText(const char* format) const;

    static double ToContinuous(double value);
    static double FromContinuous(double continuous);

private:
    double m_value = 0.0;
    Status m_status = valid;
};

// The local time the clock shows at the moment t names: t itself, except in the hour that a
// change to daylight saving skips, where it is the time after the change that the C library's
// normalisation gives (02:30 on a day that jumps from 02:00 to 03:00 is 03:30). In the hour
// that occurs twice t is unchanged. A time without parts is returned as it is.
CDateTime ShownByClock(const CDateTime& t);
// Whether ShownByClock gives every time of t's local day unchanged, as it does on a day that no
// change to daylight saving shortens; false also where that is not known quickly (times before
// 1899-12-30, or not valid).
bool ClockShowsEveryTimeOfDay(const CDateTime& t);

// Days of a month; 0 for a month outside 1 ... 12.
int DaysInMonth(int month, int year);
// 00:00:00 of t's day; invalid when t has no parts.
CDateTime StartOfDay(const CDateTime& t);
// 00:00:00 of the day after t's day; invalid when t has no parts.
CDateTime StartOfNextDay(const CDateTime& t);
// Seconds from now to the next local midnight: 1 ... 86400.
int SecondsToNextDay();
// Whole seconds from 1900-01-01 00:00:00 to t; the key of a task's card windows.
std::int64_t SecondsSince1900(const CDateTime& t);
