/*
 * Checks the rules behind the month header, which are plain functions of numbers and text:
 * stepping the year, sharing the width among four items and composing the title. It also checks
 * the small text of a day cell, with and without festivals. Title and cell text both lose their
 * lunar part where the lunar tables end.
 */
#include "calendar/DateHeaderRules.h"

#include <gtest/gtest.h>

#include "calendar/DayCellText.h"

namespace {

TEST(DateHeaderRulesTest, YearStepsStopAtTheFirstAndLastShownYear) {
    EXPECT_EQ(StepCalendarYear(2010, -1), 2009);
    EXPECT_EQ(StepCalendarYear(2009, 1), 2010);
    EXPECT_EQ(StepCalendarYear(1, -1), 1);
    EXPECT_EQ(StepCalendarYear(9999, 1), 9999);
}

TEST(DateHeaderRulesTest, ItemWidthsGiveTheTitleWhatTheArrowsAndTodayLeave) {
    using Widths = std::array<int, 4>;
    // Both functions give the title the width less 250, but not less than 0: 700 - 250 = 450. The
    // 250 are the two arrows of 30 and the 190 of the third item, which starts out at 150.
    EXPECT_EQ(HeaderInitialWidths(700), (Widths{30, 450, 150, 30}));
    EXPECT_EQ(HeaderInitialWidths(200), (Widths{30, 0, 150, 30}));
    EXPECT_EQ(HeaderItemWidths(700), (Widths{30, 450, 190, 30}));
    EXPECT_EQ(HeaderItemWidths(250), (Widths{30, 0, 190, 30}));
    // Narrower than the reserve: the title keeps 60 and the go-to-today item shrinks.
    EXPECT_EQ(HeaderItemWidths(249), (Widths{30, 60, 129, 30}));
    // 100 - 30 - 60 - 30 would be -20, so the third item stops at 0 and the items together take
    // 120, more than the width given.
    EXPECT_EQ(HeaderItemWidths(100), (Widths{30, 60, 0, 30}));
}

TEST(DateHeaderRulesTest, TitleNamesTheLunarYearOfTheMonthsFirstDay) {
    struct Case {
        std::string_view entry;
        int year, month;
        std::string title;
    };
    // The entry keeps its leading spaces, and the lunar year follows the number directly with a
    // space after it. Without a lunar year that last space is missing too.
    const Case cases[] = {
        {"   March", 2009, 3, "   March 2009己丑 牛年 "},
        // 2010-02-01 is still in lunar 2009.
        {"   February", 2010, 2, "   February 2010己丑 牛年 "},
        {"   March", 2010, 3, "   March 2010庚寅 虎年 "},
        // The first and the last months the lunar tables reach.
        {"   一月", 1901, 1, "   一月 1901庚子 鼠年 "},
        {"   二月", 2051, 2, "   二月 2051庚午 马年 "},
        // Outside them there is no lunar year to name.
        {"   December", 1900, 12, "   December 1900"},
        {"   March", 2051, 3, "   March 2051"},
        {"   January", 1, 1, "   January 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonthTitle(c.entry, c.year, c.month), c.title);
    }
}

TEST(DayCellTextTest, LunarDayInsideTheTablesAndNothingOutside) {
    struct Case {
        int year, month, day;
        std::string text;
    };
    // A date that does not exist gives the same empty text as one outside the tables, so callers
    // cannot tell the two apart.
    const Case cases[] = {
        {1901, 1, 1, "十一"}, {2010, 2, 14, "正月"}, {2051, 2, 10, "甘九"}, {1900, 12, 31, ""},
        {2051, 2, 11, ""},    {2009, 2, 29, ""},     {9999, 12, 31, ""},    {0, 1, 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayCellText(c.year, c.month, c.day, false).text, c.text)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(DayCellTextTest, FestivalsAndTermsWhenAskedFor) {
    // This day is also 情人节; the lunar festival wins.
    EXPECT_EQ(DayCellText(2010, 2, 14, true).text, "春节");
    EXPECT_EQ(DayCellText(2010, 2, 14, true).kind, DayLabel::Festival);
    EXPECT_EQ(DayCellText(2024, 4, 4, true).kind, DayLabel::SolarTerm);
    EXPECT_EQ(DayCellText(1850, 10, 1, true).text, "国庆节");
    EXPECT_EQ(DayCellText(2009, 2, 29, true).text, "");
}

}  // namespace
