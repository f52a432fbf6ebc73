/*
 * Checks the text calendar of a month and the yearly list of solar terms, from column arithmetic
 * up to whole commands. DisplayWidth and CenterInWidth fit text into cells, RenderMonthSheet
 * builds the sheet from them, and RunCli prints it for cal. The sheet tests pass today's date as
 * an argument, so their expected text does not depend on the clock. The command tests end with
 * argument lists that must give the usage exit code, a message on the error stream and empty
 * output.
 */
#include "cli/MonthSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/CliCommand.h"
#include "cli/TerminalWidth.h"

namespace {

TEST(DisplayWidth, CountsWideCharactersAsTwoColumns) {
    EXPECT_EQ(DisplayWidth(""), 0);
    EXPECT_EQ(DisplayWidth("[23]"), 4);
    EXPECT_EQ(DisplayWidth("十一月"), 6);
    EXPECT_EQ(DisplayWidth("2009年6月  己丑 牛年"), 20);
    EXPECT_EQ(DisplayWidth("Ａ，한"), 6);    // full-width forms and Hangul
    EXPECT_EQ(DisplayWidth("é€"), 2);        // narrow outside ASCII
    EXPECT_EQ(DisplayWidth("\xE5\xB9"), 1);  // cut sequence: one column, nothing read past
    EXPECT_EQ(CenterInWidth("初九", 8), "  初九  ");
    // An odd spare column goes to the right: 8 - 1 leaves 7, split into 3 before and 4 after.
    EXPECT_EQ(CenterInWidth("1", 8), "   1    ");
    // Text wider than the cell, here 12 columns in 8, comes back whole and unpadded, never cut.
    EXPECT_EQ(CenterInWidth("十一月十一月", 8), "十一月十一月");
}

// Each day number sits over its lunar text in an eight-column cell, CJK counted double.
TEST(MonthSheet, ShowsTheMonthWithLunarTextsAndToday) {
    // The brackets take one column on each side of the number, so 22 and 24 keep their places
    // around [23]. That day starts a lunar month and shows the month's name, 五月, instead of 初一.
    EXPECT_EQ(RenderMonthSheet(2009, 6, SolarDate{2009, 6, 23}, false),
              R"(                 2009年6月  己丑 牛年
   日      一      二      三      四      五      六

           1       2       3       4       5       6
          初九    初十    十一    十二    十三    十四

   7       8       9       10      11      12      13
  十五    十六    十七    十八    十九    甘十    甘一

   14      15      16      17      18      19      20
  甘二    甘三    甘四    甘五    甘六    甘七    甘八

   21      22     [23]     24      25      26      27
  甘九    三十    五月    初二    初三    初四    初五

   28      29      30
  初六    初七    初八
)");
}

TEST(MonthSheet, MarksTodayOnlyInItsOwnMonth) {
    // The day number 23 is in both months, so this fails if only the day is compared. Without a
    // date for today nothing is marked either.
    EXPECT_EQ(RenderMonthSheet(2009, 6, SolarDate{2009, 7, 23}, false).find('['),
              std::string::npos);
    EXPECT_EQ(RenderMonthSheet(2009, 6, std::nullopt, false).find('['), std::string::npos);
}

TEST(MonthSheet, ShowsNoLunarTextWhereTheTablesEnd) {
    // The tables end on 2051-02-10, a Friday. The 11th has an empty cell whose padding is trimmed,
    // so 甘九 is followed directly by the line break. The week from the 12th still keeps its text
    // line, only empty.
    const std::string lastMonth = RenderMonthSheet(2051, 2, std::nullopt, false);
    EXPECT_NE(lastMonth.find("庚午 马年"), std::string::npos);  // lunar 2050, from 2051-02-01
    EXPECT_NE(lastMonth.find("甘九\n"), std::string::npos);     // 02-10 ends its week's line
    EXPECT_NE(lastMonth.find("   12      13      14      15      16      17      18\n\n"),
              std::string::npos);

    const std::string before = RenderMonthSheet(1900, 12, std::nullopt, false);
    EXPECT_EQ(before.find("年 "), std::string::npos);  // no lunar year name in the title
    EXPECT_EQ(before.find("初"), std::string::npos);
}

// February 2024: 除夕 on the 9th, 春节, 元宵, the Gregorian 情人节, two terms, a month's name.
TEST(MonthSheet, ShowsFestivalsAndSolarTermsInPlaceOfLunarTexts) {
    // With the last argument true, a festival or term replaces the lunar text: the 2nd shows 小年
    // where 甘三 would stand. The title goes by the first of the month, so it still names 癸卯
    // although the new lunar year begins on the 10th. A three-character name fills 6 of the 8
    // columns.
    EXPECT_EQ(RenderMonthSheet(2024, 2, std::nullopt, true),
              R"(                 2024年2月  癸卯 兔年
   日      一      二      三      四      五      六

                                   1       2       3
                                  甘二    小年    甘四

   4       5       6       7       8       9       10
  立春    甘六    甘七    甘八    甘九    除夕    春节

   11      12      13      14      15      16      17
  初二    初三    初四   情人节   初六    初七    初八

   18      19      20      21      22      23      24
  初九    雨水    十一    十二    十三    十四    元宵

   25      26      27      28      29
  十六    十七    十八    十九    甘十
)");
}

TEST(CalCommand, PrintsTheGivenMonthAndRejectsBadArguments) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCli({"cal", "2009-06"}, out, err), kExitOk);
    EXPECT_NE(out.str().find("2009年6月  己丑 牛年\n"), std::string::npos);
    EXPECT_NE(out.str().find("儿童节"), std::string::npos);
    std::ostringstream plain;
    EXPECT_EQ(RunCli({"cal", "--plain", "2009-06"}, plain, err), kExitOk);
    // The date given as today only has to lie outside June 2009, so that the expected sheet has no
    // brackets.
    EXPECT_EQ(plain.str(), RenderMonthSheet(2009, 6, SolarDate{1990, 1, 1}, false));

    // Each list breaks one rule: month range, two-digit month, no day part, year zero, one month
    // only, no repeated option, known options only. All have a second element, which makes args[1]
    // valid in the messages.
    for (const CliArgs& args : std::vector<CliArgs>{{"cal", "2009-13"},
                                                    {"cal", "2009-6"},
                                                    {"cal", "2009-06-01"},
                                                    {"cal", "0000-01"},
                                                    {"cal", "2009-06", "2009-07"},
                                                    {"cal", "--plain", "--plain"},
                                                    {"cal", "--color"}}) {
        std::ostringstream badOut;
        std::ostringstream badErr;
        EXPECT_EQ(RunCli(args, badOut, badErr), kExitUsage) << args[1];
        EXPECT_EQ(badOut.str(), "") << args[1];
        EXPECT_NE(badErr.str(), "") << args[1];
    }
}

TEST(TermsCommand, PrintsTheYearsTermsInChinaStandardTime) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCli({"terms", "2021"}, out, err), kExitOk);
    const std::string text = out.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 24);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "2021-01-05 11:23 小寒\n");
    EXPECT_NE(text.find("\n2021-04-04 21:35 清明\n"), std::string::npos);
    // A term one minute before midnight shows an error in zone or rounding at once, since it would
    // move to another date.
    EXPECT_TRUE(text.ends_with("\n2021-12-21 23:59 冬至\n"));
    EXPECT_EQ(err.str(), "");

    for (const CliArgs& args : std::vector<CliArgs>{{"terms"},
                                                    {"terms", "1799"},
                                                    {"terms", "2201"},
                                                    {"terms", "20x1"},
                                                    {"terms", "2021", "2022"}}) {
        std::ostringstream badOut;
        std::ostringstream badErr;
        // The first list holds only the command name, so the message uses back() and not args[1].
        EXPECT_EQ(RunCli(args, badOut, badErr), kExitUsage) << args.back();
        EXPECT_EQ(badOut.str(), "") << args.back();
        EXPECT_NE(badErr.str(), "") << args.back();
    }
}

}  // namespace
