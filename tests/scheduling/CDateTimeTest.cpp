/*
 * Checks the date and time-span types that scheduling rests on, together with the calendar
 * helpers. A time is a count of days from 30 December 1899 with the time of day as the fraction,
 * plus a status of valid, invalid or null. The tests follow this form through building, splitting,
 * comparing and arithmetic, with most attention to dates before day zero and to values out of
 * range. The last test replaces the clock and the time zone, so functions that read the current
 * time give fixed results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Clock.h"
#include "scheduling/CDateTime.h"
#include "scheduling/CZTask.h"
#include "tests/LocalTimeZone.h"

TEST(CDateTime, NewTaskRecordDefaults) {
    const CZTask task;
    for (const CDateTime* t : {&task.DTSet, &task.DTBegin, &task.DTOverdue, &task.DTNext}) {
        // An unset time is a valid zero, not null, so it prints as a real date below.
        EXPECT_EQ(t->Value(), 0.0);
        EXPECT_TRUE(t->IsValid());
    }
    EXPECT_EQ(task.Flags, 0);
    EXPECT_EQ(task.Alpha, 255);
    EXPECT_EQ(task.Animate, 1);
    EXPECT_EQ(task.AutoClose, 0);
    EXPECT_TRUE(task.CMD.empty() && task.CardText.empty() && task.ExpDT.empty());
    EXPECT_EQ(task.DTSet.ToText("%Y-%m-%d %H:%M:%S"), "1899-12-30 00:00:00");
}

TEST(CDateTime, SetPartsValidatesByRoundTrip) {
    struct Case {
        // Years 100 to 9999 are accepted. Parts that would roll over, such as 30 February or
        // minute 60, are refused rather than carried into the next unit.
        int y, mo, d, h, mi, s;
        bool valid;
    };
    const Case cases[] = {
        {2010, 2, 30, 0, 0, 0, false}, {2012, 2, 29, 23, 59, 59, true},
        {2011, 2, 29, 0, 0, 0, false}, {2010, 1, 1, 0, 60, 0, false},
        {2010, 1, 1, 24, 0, 0, false}, {99, 12, 31, 0, 0, 0, false},
        {100, 1, 1, 0, 0, 0, true},    {9999, 12, 31, 23, 59, 59, true},
        {10000, 1, 1, 0, 0, 0, false}, {1899, 12, 29, 6, 0, 0, true},
    };
    for (const Case& c : cases) {
        CDateTime t;
        EXPECT_EQ(t.SetParts(c.y, c.mo, c.d, c.h, c.mi, c.s), c.valid) << c.y << "-" << c.mo;
        // A refused call also leaves the object itself invalid, so the status can be tested later
        // without the return value.
        EXPECT_EQ(t.IsValid(), c.valid);
        if (!c.valid) continue;
        const auto parts = t.GetParts();
        ASSERT_TRUE(parts);
        EXPECT_EQ(parts->year, c.y);
        EXPECT_EQ(parts->day, c.d);
        EXPECT_EQ(parts->second, c.s);
    }
}

TEST(CDateTime, ValuesFollowTheDayCount) {
    EXPECT_DOUBLE_EQ(CDateTime::FromParts(1899, 12, 30, 6).Value(), 0.25);
    // Two whole days after 30 December 1899.
    EXPECT_DOUBLE_EQ(CDateTime::FromParts(1900, 1, 1).Value(), 2.0);
    // Before the epoch the integer counts back while the fraction adds forward.
    EXPECT_DOUBLE_EQ(CDateTime::FromParts(1899, 12, 29, 6).Value(), -1.25);
    // The whole part, -1, selects 29 December, and the .25 is added forward as 06:00.
    const auto parts = CDateTime(-1.25).GetParts();
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->day, 29);
    EXPECT_EQ(parts->hour, 6);
    // 2009-06-23 was a Tuesday.
    EXPECT_EQ(CDateTime::FromParts(2009, 6, 23).GetParts()->dayOfWeek, 2);
}

TEST(CDateTime, ContinuousFormOrdersTimesAcrossTheEpoch) {
    const CDateTime before = CDateTime::FromParts(1899, 12, 29, 18);  // -1.75
    const CDateTime later = CDateTime::FromParts(1899, 12, 29, 6);    // -1.25 ... earlier!
    // The raw numbers order these the wrong way round, so both are first made continuous: -1.25
    // becomes -0.75 and -1.75 becomes -0.25, half a day apart.
    EXPECT_TRUE(later < before);
    EXPECT_EQ((before - later).TotalSeconds(), 12 * 3600);
    EXPECT_EQ(later + CDateTimeSpan::FromSeconds(12 * 3600), before);
    CDateTime moved = CDateTime::FromParts(1899, 12, 30, 3);
    // 0.125 less 0.25 is -0.125 in continuous form, stored as day -1 with fraction .875, which is
    // 21:00 on the 29th.
    moved -= CDateTimeSpan::FromSeconds(6 * 3600);
    EXPECT_EQ(moved, CDateTime::FromParts(1899, 12, 29, 21));
}

TEST(CDateTime, InvalidAndNullComparisons) {
    const CDateTime invalid(5.0, CDateTime::invalid);
    const CDateTime other_invalid(5.0, CDateTime::invalid);
    const CDateTime valid(5.0);
    // An invalid time has no order and equals nothing, even another invalid one holding the same
    // number.
    EXPECT_FALSE(invalid < valid);
    EXPECT_FALSE(invalid > valid);
    EXPECT_FALSE(valid < invalid);
    EXPECT_FALSE(valid > invalid);
    EXPECT_FALSE(invalid == other_invalid);
    // Null times are equal by status; the numbers 0 and 3 play no part.
    EXPECT_TRUE(CDateTime(0, CDateTime::null) == CDateTime(3, CDateTime::null));
    EXPECT_EQ((valid - invalid).GetStatus(), CDateTimeSpan::invalid);
    EXPECT_EQ(invalid.ToText("%c"), "Invalid DateTime");
    EXPECT_EQ(CDateTime(0, CDateTime::null).ToText("%c"), "");
    // += keeps the status, + gives a valid result.
    CDateTime moved = invalid;
    moved += CDateTimeSpan::FromDays(1);
    EXPECT_EQ(moved.GetStatus(), CDateTime::invalid);
    EXPECT_TRUE((invalid + CDateTimeSpan::FromDays(1)).IsValid());
}

TEST(CDateTimeSpan, TotalSecondsRoundsHalfAwayFromZero) {
    EXPECT_EQ(CDateTimeSpan(0.5 / 86400).TotalSeconds(), 1);
    EXPECT_EQ(CDateTimeSpan(-0.5 / 86400).TotalSeconds(), -1);
    EXPECT_EQ(CDateTimeSpan(1.4 / 86400).TotalSeconds(), 1);
    EXPECT_EQ(CDateTimeSpan(-1.4 / 86400).TotalSeconds(), -1);
    EXPECT_EQ(CDateTimeSpan::FromDays(1).TotalSeconds(), 86400);
    EXPECT_EQ(CDateTimeSpan(3615897.0).GetStatus(), CDateTimeSpan::valid);
    // The bound belongs to the valid range; half a day beyond it does not.
    EXPECT_EQ(CDateTimeSpan(3615897.5).GetStatus(), CDateTimeSpan::invalid);
}

TEST(CDateTimeSpan, AbsurdValuesNeverOverflow) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(CDateTimeSpan(std::nan("")).TotalSeconds(), 0);
    // Infinities are clamped to the ends of the integer range, because converting such a double
    // directly is undefined in C++.
    EXPECT_EQ(CDateTimeSpan(inf).TotalSeconds(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(CDateTimeSpan(-inf).TotalSeconds(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(CDateTimeSpan(1e300).GetStatus(), CDateTimeSpan::invalid);
    EXPECT_FALSE(CDateTime(std::nan("")).GetParts());
    EXPECT_FALSE(CDateTime(1e300).GetParts());
    EXPECT_EQ(CDateTime(-inf).ToText("%c"), "Invalid DateTime");
}

TEST(CalendarFunctions, DaysInMonth) {
    EXPECT_EQ(DaysInMonth(2, 2012), 29);
    EXPECT_EQ(DaysInMonth(2, 2010), 28);
    EXPECT_EQ(DaysInMonth(12, 2010), 31);
    EXPECT_EQ(DaysInMonth(4, 2010), 30);
    // Months outside 1 to 12 give 0 days.
    EXPECT_EQ(DaysInMonth(0, 2010), 0);
    EXPECT_EQ(DaysInMonth(13, 2010), 0);
}

TEST(CalendarFunctions, ClockDrivenFunctions) {
    // A zone without daylight saving, so the day below has exactly 86400 seconds.
    const LocalTimeZone zone("UTC0");
    ManualClock clock(CDateTime::FromParts(2026, 3, 8).ToTimeT().value());
    // Declared after the clock, so it is destroyed before the clock it refers to.
    const ScopedClock use(clock);
    EXPECT_EQ(CDateTime::Now(), CDateTime::FromParts(2026, 3, 8));
    // At midnight the answer is a whole day, not 0.
    EXPECT_EQ(SecondsToNextDay(), 86400);
    clock.Advance(86399);
    EXPECT_EQ(SecondsToNextDay(), 1);
    // Counted from 1 January 1900, not from the day zero of CDateTime two days earlier.
    EXPECT_EQ(SecondsSince1900(CDateTime::FromParts(1900, 1, 2)), 86400);
}
