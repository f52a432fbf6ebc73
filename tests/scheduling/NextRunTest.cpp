/*
 * Checks the wait in seconds from a reference moment to a task's next run, the validation of a
 * task, and the test for its first run. Small builders make relative tasks, which repeat every
 * Span seconds for Times runs, and absolute ones, which run at a given minute of the hours an
 * expression accepts; two wrappers add a begin or an end. Tables of cases hand copies of these
 * tasks to the functions, which write results such as RunCount and Scheduled back into the task.
 * The reference is passed in, except in one test that sets a manual clock.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/Clock.h"
#include "scheduling/NextRun.h"
#include "tests/LocalTimeZone.h"

namespace {

// The day comes last and defaults to the 15th, so cases within one day give only a time and those
// that cross midnight add 16.
CDateTime At(int hour, int minute, int second, int day = 15) {
    return CDateTime::FromParts(2026, 12, day, hour, minute, second);
}

// Runs fall 1 to times spans after set; the moment of creation is not itself a run.
CZTask Relative(int span, int times, const CDateTime& set) {
    CZTask task;
    task.Flags = TF_RELATIVE;
    task.Span = span;
    task.Times = times;
    task.DTSet = set;
    return task;
}

CZTask Absolute(const char* expression, int minutes, const CDateTime& set = At(8, 0, 0)) {
    CZTask task;
    task.Flags = TF_ABSOLUTE;
    task.ExpDT = expression;
    // The cast keeps values up to 255, so an impossible minute such as 75 still reaches the code
    // under test unchanged.
    task.Minutes = static_cast<std::uint8_t>(minutes);
    task.DTSet = set;
    return task;
}

// A begin replaces the creation time as the origin of the spans. With a begin at 12:00 and spans
// of 600 seconds, the first run is at 12:10, or at 12:00 when runAtBegin is set.
CZTask WithBegin(CZTask task, const CDateTime& begin, bool runAtBegin) {
    task.Flags |= TF_HAS_BEGIN | (runAtBegin ? TF_RUN_AT_BEGIN : 0);
    task.DTBegin = begin;
    return task;
}

// The task is taken by value, so twiceADay, which several cases share, does not acquire an end.
CZTask WithEnd(CZTask task, const CDateTime& end) {
    task.Flags |= TF_HAS_END;
    task.DTOverdue = end;
    return task;
}

}  // namespace

TEST(ComputeNextRun, Cases) {
    struct Case {
        const char* what;
        CZTask task;
        CDateTime reference;
        int code;
        std::int32_t seconds;  // checked with NR_OK
    };
    // Due at 10:01, 10:02 and 10:03, so from 9:57:50 the wait for the first run is 190 seconds.
    const CZTask threeRuns = Relative(60, 3, At(10, 0, 0));
    const CZTask twiceADay = Absolute("H={9,17}", 30);
    // The end lies between the runs at 10:02 and 10:03. From 10:02:01 the next run would come too
    // late, so the task is expired although its end has not been reached.
    const CZTask endsAt1002 = WithEnd(Relative(60, 10, At(10, 0, 0)), At(10, 2, 30));
    // A run exactly on the reference counts, with a wait of 0. An absolute task is searched on the
    // reference's day only, or on the begin's day if that lies ahead: one second past 17:30 gives
    // NR_NOT_TODAY, yet from 20:00 with a begin at 8:00 on the 16th the 9:00 run is found, 13
    // hours on.
    const Case cases[] = {
        {"relative from its creation", threeRuns, At(10, 0, 0), NR_OK, 60},
        {"relative between runs", threeRuns, At(10, 2, 30), NR_OK, 30},
        {"relative on a run", threeRuns, At(10, 2, 0), NR_OK, 0},
        {"relative on its last run", threeRuns, At(10, 3, 0), NR_OK, 0},
        {"relative past its last run", threeRuns, At(10, 3, 1), NR_EXPIRED, 0},
        {"relative, reference long before its creation", threeRuns, At(9, 57, 50), NR_OK, 190},
        {"missed runs are not made up", Relative(60, 10, At(10, 0, 0)), At(10, 5, 30), NR_OK, 30},
        {"missed last run", Relative(60, 10, At(10, 0, 0)), At(10, 20, 0), NR_EXPIRED, 0},
        {"begin ahead", WithBegin(Relative(600, 5, At(8, 0, 0)), At(12, 0, 0), false), At(11, 0, 0),
         NR_OK, 4200},
        {"begin ahead, run at begin", WithBegin(Relative(600, 5, At(8, 0, 0)), At(12, 0, 0), true),
         At(11, 0, 0), NR_OK, 3600},
        {"begin passed: grid from the begin",
         WithBegin(Relative(600, 5, At(8, 0, 0)), At(12, 0, 0), true), At(12, 15, 0), NR_OK, 300},
        {"end not reached", endsAt1002, At(10, 1, 30), NR_OK, 30},
        {"next run after the end", endsAt1002, At(10, 2, 1), NR_EXPIRED, 0},
        {"reference after the end", endsAt1002, At(10, 2, 31), NR_EXPIRED, 0},
        {"absolute just before a run", twiceADay, At(9, 29, 59), NR_OK, 1},
        {"absolute on a run", twiceADay, At(9, 30, 0), NR_OK, 0},
        {"absolute just past a run", twiceADay, At(9, 30, 1), NR_OK, 8 * 3600 - 1},
        {"absolute past the day's last run", twiceADay, At(17, 30, 1), NR_NOT_TODAY, 0},
        {"absolute at midnight, run at 00:00", Absolute("H==0", 0), At(0, 0, 0), NR_OK, 0},
        {"absolute at midnight, every hour", Absolute("H>=0", 0), At(0, 0, 0), NR_OK, 0},
        {"absolute, begin exactly on a run",
         WithBegin(Absolute("H={9}", 0), At(9, 0, 0, 16), false), At(20, 0, 0), NR_OK, 13 * 3600},
        {"relative, reference on the begin, run at begin",
         WithBegin(Relative(600, 5, At(8, 0, 0)), At(12, 0, 0), true), At(12, 0, 0), NR_OK, 0},
        {"relative, unusable begin time: no run at it",
         WithBegin(Relative(600, 5, At(8, 0, 0)), CDateTime(0.0, CDateTime::invalid), true),
         At(12, 0, 0), NR_OK, 600},
        {"absolute, reference on the begin, run at begin",
         WithBegin(Absolute("H={9}", 0), At(8, 0, 0, 16), true), At(8, 0, 0, 16), NR_OK, 0},
        {"absolute, begin tomorrow", WithBegin(Absolute("H={9}", 0), At(8, 0, 0, 16), false),
         At(20, 0, 0), NR_OK, 13 * 3600},
        {"absolute, run at begin", WithBegin(Absolute("H={9}", 0), At(8, 0, 0, 16), true),
         At(20, 0, 0), NR_OK, 12 * 3600},
        {"absolute, run after the end", WithEnd(twiceADay, At(17, 0, 0)), At(10, 0, 0), NR_EXPIRED,
         0},
        {"expression fails", Absolute("H=", 0), At(1, 0, 0), NR_NOT_TODAY, 0},
        {"expression in Y M D W", Absolute("(W={2}&D=15)&(H>=22)", 5), At(21, 0, 0), NR_OK, 3900},
        {"minute beyond the hour", Absolute("H>0", 75), At(1, 0, 0), NR_NOT_TODAY, 0},
        {"neither kind", CZTask(), At(1, 0, 0), NR_NO_KIND, 0},
        {"span of zero", Relative(0, 3, At(10, 0, 0)), At(10, 0, 0), NR_BAD_TIMING, 0},
        {"negative span", Relative(-5, 3, At(10, 0, 0)), At(10, 1, 0), NR_BAD_TIMING, 0},
    };
    for (const Case& c : cases) {
        // ComputeNextRun changes the task it is given, while the rows of the table are const.
        CZTask task = c.task;
        std::int32_t seconds = 0;
        EXPECT_EQ(ComputeNextRun(task, seconds, c.reference), c.code) << c.what;
        if (c.code == NR_OK) {
            EXPECT_EQ(seconds, c.seconds) << c.what;
        }
    }
}

TEST(ComputeNextRun, CountsTheSpansElapsed) {
    CZTask task = Relative(60, 3, At(10, 0, 0));
    std::int32_t seconds = 0;
    ComputeNextRun(task, seconds, At(10, 2, 30));
    // The 150 seconds since creation hold two whole spans of 60; the count follows from the
    // elapsed time, not from the number of calls.
    EXPECT_EQ(task.RunCount, 2);
    ComputeNextRun(task, seconds, At(10, 3, 0));
    EXPECT_EQ(task.RunCount, 3);
}

TEST(ComputeNextRun, DamagedTimesGiveNoNegativeWait) {
    // Times far apart or not finite (a damaged store row) must not wrap into a negative wait.
    const double damaged[] = {1e300, -1e300, std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN(), 2958465.0};
    for (const double value : damaged) {
        // The damaged value serves as creation time here and as begin in the next task, so both
        // origins a wait can be measured from are covered.
        CZTask relative = Relative(7, 1000000, CDateTime(value));
        CZTask absolute = WithBegin(Absolute("H>0", 0), CDateTime(value), true);
        for (CZTask* task : {&relative, &absolute}) {
            std::int32_t seconds = 0;
            // Any other code is accepted as well; only a wait reported with NR_OK must not be
            // negative.
            if (ComputeNextRun(*task, seconds, At(10, 0, 0)) == NR_OK) {
                EXPECT_GE(seconds, 0);
            }
        }
    }
}

TEST(ValidateTask, CodesAndScheduled) {
    struct Case {
        const char* what;
        std::function<void(CZTask&)> change;
        int code;
        bool scheduled;
    };
    // Scheduled ends as 1 for NR_NOT_TODAY as well as for NR_OK, because the former speaks of a
    // single day only; with the other codes here it is 0.
    const Case cases[] = {
        {"absolute without expression", [](CZTask& t) { t = Absolute("", 0); }, NR_BAD_TIMING,
         false},
        {"relative with no runs", [](CZTask& t) { t.Times = 0; }, NR_BAD_TIMING, false},
        {"relative with no span", [](CZTask& t) { t.Span = 0; }, NR_BAD_TIMING, false},
        {"command without text", [](CZTask& t) { t.Flags |= TF_COMMAND; }, NR_NO_COMMAND, false},
        {"relative ahead", [](CZTask&) {}, NR_OK, true},
        {"used up", [](CZTask& t) { t.DTSet = At(9, 0, 0); }, NR_EXPIRED, false},
        {"expression that fails", [](CZTask& t) { t = Absolute("2D", 0); }, NR_NOT_TODAY, true},
    };
    for (const Case& c : cases) {
        // Each change is applied to a task that would pass, with its first run at 10:01, so the
        // code comes from the change alone.
        CZTask task = Relative(60, 3, At(10, 0, 0));
        c.change(task);
        EXPECT_EQ(ValidateTask(task, At(10, 0, 0)), c.code) << c.what;
        EXPECT_EQ(task.Scheduled, c.scheduled ? 1 : 0) << c.what;
    }
}

TEST(ValidateTask, ReadsTheClock) {
    // The zone is set before the first ToTimeT, so that these local times convert alike on every
    // machine.
    const LocalTimeZone zone("CST-8");
    ManualClock clock(*At(10, 0, 0).ToTimeT());
    const ScopedClock scoped(clock);
    CZTask task = Relative(60, 3, At(10, 0, 0));
    EXPECT_EQ(ValidateTask(task), NR_OK);
    // One second past the last run, at 10:03:00.
    clock.Set(*At(10, 3, 1).ToTimeT());
    CZTask late = Relative(60, 3, At(10, 0, 0));
    EXPECT_EQ(ValidateTask(late), NR_EXPIRED);
}

TEST(IsFirstRun, OnlyTheFirstRunFromCreation) {
    struct Case {
        const char* what;
        CZTask task;
        CDateTime run;
        bool first;
    };
    // In the last case the 9:00 run has already passed at creation, and the run on the 16th does
    // not count as the first.
    const Case cases[] = {
        {"relative, the first run", Relative(60, 5, At(10, 0, 0)), At(10, 1, 0), true},
        {"relative, the second run", Relative(60, 5, At(10, 0, 0)), At(10, 2, 0), false},
        {"absolute, first run the same day", Absolute("H={17}", 30, At(10, 0, 0)), At(17, 30, 0),
         true},
        {"absolute, no run left on the day of creation", Absolute("H={9}", 0, At(10, 0, 0)),
         At(9, 0, 0, 16), false},
    };
    for (const Case& c : cases) {
        CZTask task = c.task;
        EXPECT_EQ(IsFirstRun(task, c.run), c.first) << c.what;
    }
}
