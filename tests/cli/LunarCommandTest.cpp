/*
 * Checks the lunar command, which prints for each day of a range the solar date, the lunar year,
 * month and day, and the day's text. Every test goes through RunTockwellctl, which runs the
 * command in this process on string streams. The range test uses the single-day conversion as its
 * reference, so the fixed lines in the other tests anchor both.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/CliCommand.h"

namespace {

struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

CliRun RunTockwellctl(const CliArgs& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int exitCode = RunCli(args, out, err);
    return {exitCode, out.str(), err.str()};
}

TEST(LunarCommand, PrintsOneLinePerDay) {
    // Month 5 is followed by month 5 again because 2009 has a leap fifth month; the output repeats
    // the number without a mark. The first day of a month prints the month's name.
    const CliRun run = RunTockwellctl({"lunar", "2009-06-22", "2009-06-24"});
    EXPECT_EQ(run.exitCode, kExitOk);
    EXPECT_EQ(run.out,
              "2009-06-22 2009 5 30 三十\n"
              "2009-06-23 2009 5 1 五月\n"
              "2009-06-24 2009 5 2 初二\n");
    EXPECT_EQ(run.err, "");
}

TEST(LunarCommand, ConvertsOneDayAndTheEndsOfTheTables) {
    EXPECT_EQ(RunTockwellctl({"lunar", "2010-02-13"}).out, "2010-02-13 2009 12 30 三十\n");
    EXPECT_EQ(RunTockwellctl({"lunar", "1901-01-01"}).out, "1901-01-01 1900 11 11 十一\n");
    // A range may start and end on the same day and then gives one line.
    EXPECT_EQ(RunTockwellctl({"lunar", "2051-02-10", "2051-02-10"}).out,
              "2051-02-10 2050 12 29 甘九\n");
}

// Each line of a range that crosses a leap day and a year end is the day's own conversion.
TEST(LunarCommand, RangeLinesMatchSingleDays) {
    const CliRun run = RunTockwellctl({"lunar", "2008-02-27", "2009-01-02"});
    ASSERT_EQ(run.exitCode, kExitOk);
    std::istringstream lines(run.out);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        // The first ten characters of a line are its solar date, which is fed back as a single-day
        // call.
        EXPECT_EQ(RunTockwellctl({"lunar", line.substr(0, 10)}).out, line + "\n");
    }
    EXPECT_EQ(count, 309 + 2);  // from 2008-02-27 to the end of the leap year, then two days
    EXPECT_NE(run.out.find("\n2008-02-29 "), std::string::npos);
    EXPECT_NE(run.out.find("\n2009-01-01 2008 12 6 初六\n"), std::string::npos);
}

TEST(LunarCommand, RejectsBadArgumentsWithUsageExit) {
    // The dates 1900-12-31 and 2051-02-11 lie one day outside the tables. In the range that ends
    // on 2051-02-11 the first day is valid, yet nothing may be printed, so the whole range has to
    // be checked before the first line goes out.
    for (const CliArgs& args : std::vector<CliArgs>{
             {"lunar"},
             {"lunar", "2009-06-23", "2009-06-24", "2009-06-25"},
             {"lunar", "2009-6-23"},
             {"lunar", "2009-06-2x"},
             {"lunar", "2009-02-29"},
             {"lunar", "2009-13-01"},
             {"lunar", "0000-01-01"},
             {"lunar", "1900-12-31"},
             {"lunar", "2051-02-11"},
             {"lunar", "2009-06-23", "2051-02-11"},
             {"lunar", "2009-06-23", "2009-06-22"},
         }) {
        const CliRun run = RunTockwellctl(args);
        EXPECT_EQ(run.exitCode, kExitUsage) << args.back();
        EXPECT_EQ(run.out, "") << args.back();
        EXPECT_NE(run.err, "") << args.back();
    }
}

}  // namespace
