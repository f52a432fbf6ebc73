#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "scheduling/NextRun.h"
#include "scheduling/TaskPlans.h"
#include "tests/LocalTimeZone.h"

namespace {

CDateTime At(int day, int hour = 0, int minute = 0, int second = 0, int month = 12) {
    return CDateTime::FromParts(2026, month, day, hour, minute, second);
}

std::vector<std::string> Texts(const std::vector<CDateTime>& runs) {
    std::vector<std::string> texts;
    for (const CDateTime& run : runs) texts.push_back(run.ToText("%m-%d %H:%M:%S"));
    return texts;
}

CZTask Relative(int span, int times, const CDateTime& set) {
    CZTask task;
    task.Flags = TF_RELATIVE;
    task.Span = span;
    task.Times = times;
    task.DTSet = set;
    task.Scheduled = 1;
    return task;
}

CZTask Absolute(const char* expression, int minutes) {
    CZTask task;
    task.Flags = TF_ABSOLUTE;
    task.ExpDT = expression;
    task.Minutes = static_cast<std::uint8_t>(minutes);
    task.DTSet = At(1);
    task.Scheduled = 1;
    return task;
}

// The clock stands at Tuesday 2026-12-15 20:15:00 in a zone without daylight saving.
class TaskPlans : public ::testing::Test {
protected:
    void SetNow(const CDateTime& now) { m_clock.Set(*now.ToTimeT()); }

    LocalTimeZone m_zone{"CST-8"};
    ManualClock m_clock{*At(15, 20, 15).ToTimeT()};
    ScopedClock m_scoped{m_clock};
    std::vector<CDateTime> m_runs;
};

using Lines = std::vector<std::string>;

// A relative task's runs on a day found one search at a time, each starting a second past the
// run before: what a day plan must give.
Lines WalkedDay(CZTask task, const CDateTime& day, const CDateTime& now) {
    const CDateTime::Parts date = *day.GetParts();
    CDateTime cursor = std::max(CDateTime::FromParts(date.year, date.month, date.day), now);
    CDateTime end = CDateTime::FromParts(date.year, date.month, date.day, 23, 59, 59);
    if (task.Has(TF_HAS_END)) end = std::min(end, task.DTOverdue);
    std::vector<CDateTime> runs;
    std::int32_t seconds = 0;
    while (!(cursor > end) && ComputeNextRun(task, seconds, cursor) == NR_OK) {
        const CDateTime run = cursor + CDateTimeSpan::FromSeconds(seconds);
        if (run > end) break;
        runs.push_back(run);
        cursor = run + CDateTimeSpan::FromSeconds(1);
    }
    return Texts(runs);
}

// Half the time a beginning (run at it or not), half the time an end, at moments drawn.
template <typename Draw, typename Moment>
void GiveRandomBeginningAndEnd(CZTask& task, Draw below, Moment moment) {
    if (below(2)) {
        task.Flags |= TF_HAS_BEGIN | (below(2) ? TF_RUN_AT_BEGIN : 0);
        task.DTBegin = moment();
    }
    if (below(2)) {
        task.Flags |= TF_HAS_END;
        task.DTOverdue = moment();
    }
}

// An absolute task's first run of each day of a month, searched from the start (now, in the
// month of today) and then from each midnight after a run or a day without one: what a month
// plan must give.
Lines WalkedMonth(CZTask task, int month, int year, const CDateTime& now) {
    const CDateTime start = CDateTime::FromParts(year, month, 1);
    const CDateTime end = CDateTime::FromParts(year, month, DaysInMonth(month, year), 23, 59, 59);
    CDateTime cursor = start < StartOfDay(now) ? now : start;
    std::vector<CDateTime> runs;
    std::int32_t seconds = 0;
    while (cursor < end) {
        const int code = ComputeNextRun(task, seconds, cursor);
        if (code == NR_NOT_TODAY) {
            cursor = StartOfNextDay(cursor);
            continue;
        }
        if (code != NR_OK) break;
        const CDateTime run = cursor + CDateTimeSpan::FromSeconds(seconds);
        if (run > end) break;
        runs.push_back(run);
        cursor = StartOfNextDay(run);
    }
    return Texts(runs);
}

}  // namespace

TEST_F(TaskPlans, DayFromNowOnTodayFromMidnightLater) {
    CZTask hourly = Relative(3600, 100, At(15, 8, 0));
    ASSERT_TRUE(PlanDay(At(15), hourly, m_runs));
    EXPECT_EQ(Texts(m_runs), (Lines{"12-15 21:00:00", "12-15 22:00:00", "12-15 23:00:00"}));

    CZTask twiceADay = Absolute("H={9,17}", 30);
    ASSERT_TRUE(PlanDay(At(16), twiceADay, m_runs));
    EXPECT_EQ(Texts(m_runs), (Lines{"12-16 09:30:00", "12-16 17:30:00"}));

    twiceADay.Flags |= TF_HAS_END;
    twiceADay.DTOverdue = At(16, 12);
    ASSERT_TRUE(PlanDay(At(16), twiceADay, m_runs));
    EXPECT_EQ(Texts(m_runs), Lines{"12-16 09:30:00"});
    ASSERT_TRUE(PlanDay(At(17), twiceADay, m_runs));
    EXPECT_TRUE(m_runs.empty());
}

TEST_F(TaskPlans, DayWithoutPlan) {
    CZTask task = Relative(3600, 100, At(15, 0, 30));
    ASSERT_TRUE(PlanDay(At(14), task, m_runs));
    EXPECT_TRUE(m_runs.empty());

    // Runs on the half hours; just after 23:30 the next one, 00:30, lies on the next day.
    SetNow(At(15, 23, 30, 1));
    ASSERT_TRUE(PlanDay(At(15), task, m_runs));
    EXPECT_TRUE(m_runs.empty());

    task.Scheduled = 0;
    EXPECT_FALSE(PlanDay(At(16), task, m_runs));
}

TEST_F(TaskPlans, RunsAtMidnightArePlanned) {
    CZTask midnight = Absolute("H==0", 0);
    ASSERT_TRUE(PlanDay(At(16), midnight, m_runs));
    EXPECT_EQ(Texts(m_runs), Lines{"12-16 00:00:00"});
    CZTask hourly = Absolute("H>=0", 0);
    ASSERT_TRUE(PlanDay(At(16), hourly, m_runs));
    ASSERT_EQ(m_runs.size(), 24u);
    EXPECT_EQ(Texts(m_runs).front(), "12-16 00:00:00");
    EXPECT_EQ(Texts(m_runs).back(), "12-16 23:00:00");

    ASSERT_TRUE(PlanMonth(12, 2026, midnight, m_runs));
    ASSERT_EQ(m_runs.size(), 16u);  // the 16th to the 31st
    for (std::size_t i = 0; i < m_runs.size(); ++i)
        EXPECT_EQ(m_runs[i], At(16 + static_cast<int>(i))) << i;
}

TEST_F(TaskPlans, DayOfATaskEveryTwoSecondsKeepsRunCount) {
    CZTask task = Relative(2, 1000000, At(15, 0, 0, 1));
    task.RunCount = 7;
    ASSERT_TRUE(PlanDay(At(16), task, m_runs));
    ASSERT_EQ(m_runs.size(), 43200u);
    EXPECT_EQ(m_runs.front().ToText("%H:%M:%S"), "00:00:01");
    EXPECT_EQ(m_runs.back().ToText("%H:%M:%S"), "23:59:59");
    EXPECT_EQ(task.RunCount, 7);
}

TEST_F(TaskPlans, MonthGivesTheFirstRunOfEachDay) {
    CZTask workdays = Absolute("(H>=9&H<=17)&W={1,2,3,4,5}", 0);
    ASSERT_TRUE(PlanMonth(12, 2026, workdays, m_runs));
    // From now (Tuesday the 15th, 20:15): the working days from the 16th on.
    EXPECT_EQ(Texts(m_runs),
              (Lines{"12-16 09:00:00", "12-17 09:00:00", "12-18 09:00:00", "12-21 09:00:00",
                     "12-22 09:00:00", "12-23 09:00:00", "12-24 09:00:00", "12-25 09:00:00",
                     "12-28 09:00:00", "12-29 09:00:00", "12-30 09:00:00", "12-31 09:00:00"}));

    ASSERT_TRUE(PlanMonth(2, 2027, workdays, m_runs));
    EXPECT_EQ(m_runs.size(), 20u);
    EXPECT_EQ(m_runs.front().ToText("%Y-%m-%d %H:%M"), "2027-02-01 09:00");

    EXPECT_FALSE(PlanMonth(11, 2026, workdays, m_runs));
    EXPECT_FALSE(PlanMonth(13, 2026, workdays, m_runs));
    EXPECT_FALSE(PlanMonth(0, 2026, workdays, m_runs));
}

TEST_F(TaskPlans, MonthThatBeginsTodayIsPlannedFromMidnight) {
    SetNow(At(1, 10, 0));
    CZTask morning = Absolute("H={9}", 0);
    ASSERT_TRUE(PlanMonth(12, 2026, morning, m_runs));
    ASSERT_EQ(m_runs.size(), 31u);
    EXPECT_EQ(Texts(m_runs).front(), "12-01 09:00:00");
}

TEST_F(TaskPlans, MonthOfARelativeTaskStopsWhenItsRunsAreUsed) {
    CZTask task = Relative(86400 / 2, 5, At(16, 6));
    task.RunCount = 3;
    ASSERT_TRUE(PlanMonth(12, 2026, task, m_runs));
    EXPECT_EQ(Texts(m_runs), (Lines{"12-16 18:00:00", "12-17 06:00:00", "12-18 06:00:00"}));
    EXPECT_EQ(task.RunCount, 3);
}

// Lunar dates and solar terms through the whole plan: 除夕 of lunar 2026 (a 29-day twelfth
// month), 腊八, and 冬至.
TEST_F(TaskPlans, MonthOfLunarAndSolarTermTasks) {
    CZTask newYearsEve = Absolute("(m==12&&d==n)&(H={20})", 0);
    ASSERT_TRUE(PlanMonth(2, 2027, newYearsEve, m_runs));
    EXPECT_EQ(Texts(m_runs), (Lines{"02-05 20:00:00"}));

    CZTask laba = Absolute("(m==12&d==8)&(H={8})", 30);
    ASSERT_TRUE(PlanMonth(1, 2027, laba, m_runs));
    EXPECT_EQ(Texts(m_runs), (Lines{"01-15 08:30:00"}));

    CZTask solstice = Absolute("(j==24||j==1)&(H={7})", 0);
    ASSERT_TRUE(PlanMonth(1, 2027, solstice, m_runs));
    EXPECT_EQ(Texts(m_runs), (Lines{"01-05 07:00:00"}));
    ASSERT_TRUE(PlanDay(At(22), solstice, m_runs));
    EXPECT_EQ(Texts(m_runs), (Lines{"12-22 07:00:00"}));
}

TEST(TaskPlansAcrossDaylightSaving,
     TheSkippedHourIsPlannedAtTheTimeItHappensAndTheRepeatedOnceOnly) {
    const LocalTimeZone newYork("America/New_York");
    ManualClock clock(*CDateTime::FromParts(2026, 3, 1, 12).ToTimeT());
    const ScopedClock scoped(clock);
    CZTask halfPast = Absolute("H>=0", 30);
    std::vector<CDateTime> runs;
    // 2026-03-08 skips 02:00 to 03:00: the 02:30 run is the 03:30 one.
    ASSERT_TRUE(PlanDay(CDateTime::FromParts(2026, 3, 8), halfPast, runs));
    ASSERT_EQ(runs.size(), 23u);
    EXPECT_EQ(Texts({runs.begin(), runs.begin() + 3}),
              (Lines{"03-08 00:30:00", "03-08 01:30:00", "03-08 03:30:00"}));
    // 2026-11-01 has 01:00 to 02:00 twice: one run at 01:30.
    ASSERT_TRUE(PlanDay(CDateTime::FromParts(2026, 11, 1), halfPast, runs));
    ASSERT_EQ(runs.size(), 24u);
    EXPECT_EQ(Texts({runs.begin(), runs.begin() + 3}),
              (Lines{"11-01 00:30:00", "11-01 01:30:00", "11-01 02:30:00"}));
    // Only 02:30 on the day it does not exist: the month plan shows when it really happens.
    CZTask twoThirty = Absolute("H==2", 30);
    ASSERT_TRUE(PlanMonth(3, 2026, twoThirty, runs));
    EXPECT_EQ(Texts({runs.begin() + 6, runs.begin() + 9}),
              (Lines{"03-07 02:30:00", "03-08 03:30:00", "03-09 02:30:00"}));
}

// Random relative tasks, with and without a beginning (run at it or not) and an end, on days
// around today: the day plan equals the run-by-run search and leaves RunCount alone.
TEST_F(TaskPlans, RelativeDayPlanEqualsTheRunByRunSearch) {
    std::mt19937 random(2);
    const auto below = [&](int bound) { return static_cast<int>(random() % bound); };
    const CDateTime now = At(15, 20, 15);
    for (int round = 0; round < 300; ++round) {
        const auto moment = [&] {
            return now + CDateTimeSpan::FromSeconds(below(4 * 86400) - 2 * 86400);
        };
        const int span = below(4) == 0 ? 1 + below(10) : 1 + below(7200);
        CZTask task = Relative(span, 1 + below(below(2) ? 20 : 50000), moment());
        GiveRandomBeginningAndEnd(task, below, moment);
        task.RunCount = 7;
        const CDateTime day = At(14 + below(4));
        SCOPED_TRACE(testing::Message() << "round " << round << " span " << task.Span << " times "
                                        << task.Times << " flags " << task.Flags);
        ASSERT_TRUE(PlanDay(day, task, m_runs));
        ASSERT_EQ(Texts(m_runs), WalkedDay(task, day, now));
        ASSERT_EQ(task.RunCount, 7);
    }
}

// Random absolute tasks (Gregorian and lunar conditions, texts that read differently each time
// they are prepared, minutes past 59, beginnings and ends before, inside and after the month)
// over the five months from the one before the clock's: the month plan equals the search from
// each midnight, planned alone and with one planner per month for all the tasks in turn (as the
// calendar plans them: one evaluator and one table of the days for every task).
namespace {

void ExpectMonthPlansEqualTheSearch(std::uint32_t seed) {
    const std::vector<std::string> conditions = {"(H>=9&H<=17)&W={1,2,3,4,5}",
                                                 "H==2",
                                                 "D%3==0&H>=20",
                                                 "d<=3&(H==7||H==19)",
                                                 "(m==12&&d==8||j==22)&H==9",
                                                 "(D==1||D==31)&H>=22",
                                                 "H/(D%7)==2",
                                                 "W==0",
                                                 "0",
                                                 "H<1|1!2===3",
                                                 "H>=20|1!2===3",
                                                 "(H>=20|H/(W-3)==1)&d>=n-8"};
    std::mt19937 random(seed);
    const auto below = [&](int bound) { return static_cast<int>(random() % bound); };
    const CDateTime now = CDateTime::Now();
    const CDateTime::Parts today = *now.GetParts();
    std::vector<CDateTime> runs;
    std::map<int, MonthPlanner> planners;
    for (int round = 0; round < 400; ++round) {
        const auto moment = [&] {
            return now + CDateTimeSpan::FromSeconds(std::int64_t{below(150 * 86400)} - 60 * 86400);
        };
        CZTask task = Absolute(
            conditions[static_cast<std::size_t>(below(static_cast<int>(conditions.size())))]
                .c_str(),
            below(8) == 0 ? 60 : below(60));
        GiveRandomBeginningAndEnd(task, below, moment);
        const int months = today.year * 12 + today.month - 2 + below(5);
        const int year = months / 12;
        const int month = months % 12 + 1;
        SCOPED_TRACE(testing::Message()
                     << "round " << round << " " << task.ExpDT << " minute " << int{task.Minutes}
                     << " flags " << task.Flags << " " << year << "-" << month);
        const Lines walked = WalkedMonth(task, month, year, now);
        PlanMonth(month, year, task, runs);
        ASSERT_EQ(Texts(runs), walked);
        planners.try_emplace(months, month, year).first->second.Plan(task, runs);
        ASSERT_EQ(Texts(runs), walked) << "with the month's planner";
    }
}

}  // namespace

TEST_F(TaskPlans, AbsoluteMonthPlanEqualsTheSearchFromEachMidnight) {
    ExpectMonthPlansEqualTheSearch(12);
}

// The same across both daylight-saving changes of a year.
TEST(TaskPlansAcrossDaylightSaving, AbsoluteMonthPlanEqualsTheSearchFromEachMidnight) {
    const LocalTimeZone newYork("America/New_York");
    for (const int month : {2, 10}) {
        ManualClock clock(*CDateTime::FromParts(2026, month, 20, 12).ToTimeT());
        const ScopedClock scoped(clock);
        ExpectMonthPlansEqualTheSearch(static_cast<std::uint32_t>(month));
    }
}
