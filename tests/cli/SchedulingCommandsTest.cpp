/*
 * Checks the commands that evaluate an expression, name a task's next runs and plan a day or a
 * month, along with the option parser they share. The fixture's Run hands arguments to RunCli and
 * collects the exit code and both streams. Most calls pass --now, which makes the expected times
 * fixed, and the fixture sets the time zone. The last test drives TaskOptions directly: Take reads
 * the options one by one, then Fields checks them together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "cli/CliCommand.h"
#include "cli/TaskOptions.h"
#include "tests/LocalTimeZone.h"

namespace {

struct Result {
    int code;
    std::string out;
    std::string err;
};

class SchedulingCommands : public ::testing::Test {
protected:
    Result Run(const CliArgs& args) {
        std::ostringstream out, err;
        const int code = RunCli(args, out, err);
        return {code, out.str(), err.str()};
    }

    // In this POSIX form the sign is reversed: CST-8 is eight hours ahead of UTC.
    LocalTimeZone m_zone{"CST-8"};
};

}  // namespace

TEST_F(SchedulingCommands, EvalGivesTheValueAtTheMoment) {
    const std::string thursday = "2010-03-18 14:05:00";
    // 14:05 on a Thursday gives H = 14 and W = 4, so both halves hold.
    EXPECT_EQ(Run({"eval", "--now", thursday, "(H>=9&H<=17)&W={1,2,3,4,5}"}).out, "1\n");
    // 14 is below 20 but not below 10, and the result is 0: one matching member of the list is not
    // enough.
    EXPECT_EQ(Run({"eval", "H<{20,10}", "--now", thursday}).out, "0\n");
    // A date without a time means midnight, so H adds 0 to the year.
    EXPECT_EQ(Run({"eval", "--now", "2010-03-18", "H+Y"}).out, "2010\n");
    // Division drops the fraction towards zero: -7 / 2 gives -3, not -4.
    EXPECT_EQ(Run({"eval", "(0-7)/2"}).out, "-3\n");
    // The lunar letters: 中秋 2026, and 清明 (term 7) in 2024.
    EXPECT_EQ(Run({"eval", "--now", "2026-09-25 20:00:00", "m==8&&d==15&&H==20"}).out, "1\n");
    // The day is the 26th of the second lunar month: 2024 * 10000 + 2 * 100 + 26 + 7 = 20240233.
    EXPECT_EQ(Run({"eval", "--now", "2024-04-04", "y*10000+m*100+d+j"}).out, "20240233\n");

    // Division by zero is a failed evaluation with its own exit code, kept apart from the usage
    // errors below.
    const Result failed = Run({"eval", "--now", thursday, "D/0=1"});
    EXPECT_EQ(failed.code, kExitEvalFailed);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err, "error\n");

    for (const CliArgs& bad :
         {CliArgs{"eval"}, CliArgs{"eval", "1", "2"}, CliArgs{"eval", "--now", "2010-02-30", "1"},
          CliArgs{"eval", "--now"}, CliArgs{"eval", "--bogus", "1"}}) {
        const Result usage = Run(bad);
        EXPECT_EQ(usage.code, kExitUsage) << bad.back();
        EXPECT_EQ(usage.out, "");
        EXPECT_NE(usage.err.find("usage: tockwellctl eval"), std::string::npos);
    }
}

TEST_F(SchedulingCommands, NextFollowsTheTaskFromRunToRun) {
    // One second before 09:30 that day's run still counts. Each later run is worked out from the
    // one before.
    Result r = Run({"next", "--hours", "9,17", "--minute", "30", "--now", "2026-12-15 09:29:59",
                    "--count", "4"});
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_EQ(r.out,
              "2026-12-15 09:30:00\n2026-12-15 17:30:00\n2026-12-16 09:30:00\n"
              "2026-12-16 17:30:00\n");

    r = Run(
        {"next", "--every", "60", "--times", "3", "--now", "2026-12-15 10:00:00", "--count", "5"});
    // The count asks for five, but three runs use up --times; the reason is then printed once and
    // the output stops.
    EXPECT_EQ(r.out, "2026-12-15 10:01:00\n2026-12-15 10:02:00\n2026-12-15 10:03:00\nNR_EXPIRED\n");

    r = Run({"next", "--hours", "h>=20", "--days", "w={0,6}", "--now", "2026-12-15 10:00:00",
             "--end", "2026-12-20 20:00:00", "--count", "9"});
    // The end time is inclusive: the run at exactly 20:00:00 on the 20th is kept and the one at
    // 21:00 is not. In w, 0 is Sunday and 6 is Saturday.
    EXPECT_EQ(r.out,
              "2026-12-19 20:00:00\n2026-12-19 21:00:00\n2026-12-19 22:00:00\n"
              "2026-12-19 23:00:00\n2026-12-20 20:00:00\nNR_EXPIRED\n");

    r = Run({"next", "--every", "600", "--times", "2", "--begin", "2026-12-15 12:00:00",
             "--run-at-begin", "--now", "2026-12-15 11:00:00", "--count", "5"});
    // The run at the begin time comes on top of --times, so 2 gives three lines.
    EXPECT_EQ(r.out, "2026-12-15 12:00:00\n2026-12-15 12:10:00\n2026-12-15 12:20:00\nNR_EXPIRED\n");

    // An hour that never comes: given up after 1000 days without a run.
    r = Run({"next", "--hours", "25", "--now", "2026-12-15"});
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_EQ(r.out, "NR_NOT_TODAY\n");
}

TEST_F(SchedulingCommands, PlansOfADayAndAMonth) {
    const CliArgs hourly{"--every", "3600", "--times", "100", "--now", "2026-12-15 20:15:00"};
    CliArgs args{"plan-day", "2026-12-15"};
    args.insert(args.end(), hourly.begin(), hourly.end());
    // The hundred runs are cut off at the end of the day asked for.
    EXPECT_EQ(Run(args).out, "2026-12-15 21:15:00\n2026-12-15 22:15:00\n2026-12-15 23:15:00\n");
    // A day before the given moment has no runs left and prints nothing. A past month, at the end
    // of this test, prints a refusal instead.
    EXPECT_EQ(Run({"plan-day", "2026-12-14", "--hours", "8", "--now", "2026-12-15"}).out, "");

    const Result month = Run({"plan-month", "2027-02", "--hours", "(h>=9&h<=17)", "--days",
                              "w={1,2,3,4,5}&D<6", "--now", "2026-12-15 20:15:00"});
    EXPECT_EQ(month.code, kExitOk);
    // A month's plan has one line for a day, its first run, although the hours from 9 to 17 would
    // all match.
    EXPECT_EQ(month.out,
              "2027-02-01 09:00:00\n2027-02-02 09:00:00\n2027-02-03 09:00:00\n"
              "2027-02-04 09:00:00\n2027-02-05 09:00:00\n");
    // Lower-case d is the lunar day: the working days among the first five of lunar 2027.
    EXPECT_EQ(Run({"plan-month", "2027-02", "--hours", "9", "--days", "w={1,2,3,4,5}&&m==1&&d<6",
                   "--now", "2026-12-15 20:15:00"})
                  .out,
              "2027-02-08 09:00:00\n2027-02-09 09:00:00\n2027-02-10 09:00:00\n");
    EXPECT_EQ(Run({"plan-month", "2026-11", "--hours", "8", "--now", "2026-12-15"}).out,
              "refused\n");
}

TEST_F(SchedulingCommands, NextAndThePlansAgreeOnRunsAtMidnight) {
    const std::string evening = "2026-12-15 22:00:00";
    EXPECT_EQ(Run({"next", "--hours", "h==0", "--now", evening, "--count", "3"}).out,
              "2026-12-16 00:00:00\n2026-12-17 00:00:00\n2026-12-18 00:00:00\n");
    // A run at the very second of --now counts, so 22:00:00 comes first.
    EXPECT_EQ(Run({"next", "--hours", "h>=0", "--now", evening, "--count", "4"}).out,
              "2026-12-15 22:00:00\n2026-12-15 23:00:00\n2026-12-16 00:00:00\n"
              "2026-12-16 01:00:00\n");
    // Midnight belongs to the day it begins, so the plan of the 16th has it and the plan of the
    // 15th would not.
    EXPECT_EQ(Run({"plan-day", "2026-12-16", "--hours", "h==0", "--now", evening}).out,
              "2026-12-16 00:00:00\n");
    const Result day = Run({"plan-day", "2026-12-16", "--hours", "h>=0", "--now", evening});
    EXPECT_EQ(std::count(day.out.begin(), day.out.end(), '\n'), 24);
    EXPECT_EQ(day.out.substr(0, 20), "2026-12-16 00:00:00\n");
    const Result month = Run({"plan-month", "2026-12", "--hours", "h==0", "--now", evening});
    EXPECT_EQ(std::count(month.out.begin(), month.out.end(), '\n'), 16);  // the 16th to the 31st
    EXPECT_EQ(month.out.substr(0, 20), "2026-12-16 00:00:00\n");

    // A begin time exactly on a run keeps that run.
    EXPECT_EQ(Run({"next", "--hours", "9", "--begin", "2026-12-16 09:00:00", "--now", evening}).out,
              "2026-12-16 09:00:00\n");
}

TEST_F(SchedulingCommands, NextPrintsARunInTheSkippedHourAtTheTimeItHappens) {
    // Set after the fixture's own zone, so it applies to the commands below. New York clocks go
    // from 02:00 to 03:00 on 2026-03-08, and 02:30 does not exist that day.
    const LocalTimeZone newYork("America/New_York");
    EXPECT_EQ(Run({"next", "--hours", "2", "--minute", "30", "--now", "2026-03-07 12:00:00",
                   "--count", "2"})
                  .out,
              "2026-03-08 03:30:00\n2026-03-09 02:30:00\n");
    // Hour 2 is moved to 03:30, where the run of hour 3 falls as well; that time is printed once.
    EXPECT_EQ(Run({"next", "--hours", "h>=1", "--minute", "30", "--now", "2026-03-08 01:00:00",
                   "--count", "3"})
                  .out,
              "2026-03-08 01:30:00\n2026-03-08 03:30:00\n2026-03-08 04:30:00\n");
}

TEST_F(SchedulingCommands, FailedChecksPrintTheDialogsText) {
    // The begin time is one second before the given moment, the smallest step that makes it past.
    const Result begin = Run({"next", "--every", "60", "--times", "3", "--begin",
                              "2026-12-15 09:59:59", "--now", "2026-12-15 10:00:00"});
    EXPECT_EQ(begin.code, kExitUsage);
    EXPECT_EQ(begin.out, "");
    EXPECT_EQ(begin.err, "开始时间已经过去了\n");

    EXPECT_EQ(Run({"plan-day", "2026-12-15", "--hours", "H"}).err, "小时表达式错误，请核查!\n");
    EXPECT_EQ(Run({"plan-month", "2026-12", "--hours", " "}).err,
              "小时表达式必须填写!\r\n日期表达式可以不填写\n");
    // The text shows how the two fields are joined: the hour list becomes H={8}, the day text goes
    // into parentheses, and & binds them. A bare 1,15 is no valid day expression.
    EXPECT_EQ(Run({"next", "--hours", "8", "--days", "1,15"}).err,
              "EXP:[(1,15)&(H={8})]\r\n表达式有错误,请核查!\n");
}

TEST_F(SchedulingCommands, BadUsage) {
    const CliArgs bad[] = {
        {"next", "--every", "60"},
        {"next", "--every", "60", "--times", "3", "--hours", "8"},
        {"next", "--hours", "8", "--minute", "60"},
        {"next", "--every", "1", "--times", "3"},
        {"next", "--every", "60", "--times", "0"},
        {"next", "--every", "x", "--times", "3"},
        {"next", "--minute", "5"},
        {"next", "--hours", "8", "--run-at-begin"},
        {"next", "--hours", "8", "--count", "0"},
        {"next", "--hours", "8", "--cmd", "true"},
        {"next", "--hours", "8", "extra"},
        {"next"},
        {"plan-day", "--hours", "8"},
        {"plan-day", "2026-13-01", "--hours", "8"},
        {"plan-day", "2026-12-15 10:00:00", "--hours", "8"},
        {"plan-month", "2026-1", "--hours", "8"},
        {"plan-month", "2026-12", "2027-01", "--hours", "8"},
        {"plan-month", "2026-12", "--hours", "8", "--begin", "yesterday"},
    };
    // args[0] is the command's name, so the usage text has to be the one of the command that was
    // called.
    for (const CliArgs& args : bad) {
        const Result r = Run(args);
        EXPECT_EQ(r.code, kExitUsage) << args.back();
        EXPECT_EQ(r.out, "") << args.back();
        EXPECT_NE(r.err.find("usage: tockwellctl " + args[0]), std::string::npos) << args.back();
    }
}

TEST(TaskOptions, ActionOptionsFillTheCardAndCommandFields) {
    const CliArgs args{"--hours", "8",          "--cmd",        "xdg-open .", "--card",
                       "喝水",    "--one-card", "--auto-close", "30"};
    TaskOptions options(TaskOptions::Scope::TimingAndAction);
    std::string error;
    // Take moves i past the option and its value, so the loop has no step of its own. The
    // assertion also ends the loop if an option is not taken and i stays where it is.
    for (std::size_t i = 0; i < args.size();)
        ASSERT_EQ(options.Take(args, i, error), OptionTake::Taken) << error;
    const std::optional<NewTaskFields> fields = options.Fields(error);
    ASSERT_TRUE(fields) << error;
    EXPECT_FALSE(fields->relative);
    EXPECT_EQ(fields->hourText, "8");
    EXPECT_TRUE(fields->hasCommand && fields->hasCard && fields->oneCard && fields->autoClose);
    EXPECT_EQ(fields->command, "xdg-open .");
    EXPECT_EQ(fields->cardText, "喝水");
    EXPECT_EQ(fields->autoCloseSeconds, 30);

    // Options that need each other are checked in Fields, not in Take, because they may come in
    // any order. Here the loop passes over --one-card and only Fields reports that --card is
    // missing.
    TaskOptions lonely(TaskOptions::Scope::TimingAndAction);
    const CliArgs oneCardAlone{"--hours", "8", "--one-card"};
    for (std::size_t i = 0; i < oneCardAlone.size();) lonely.Take(oneCardAlone, i, error);
    EXPECT_FALSE(lonely.Fields(error));
    EXPECT_EQ(error, "--one-card and --auto-close belong to --card");
}
