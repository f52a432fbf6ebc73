/*
 * Checks what the calendar says about a solar date: the label chosen among festivals, solar terms
 * and lunar text, the festival lookups by lunar and by solar day, and the combined lunar and term
 * data. Most tests compare fixed dates with expected answers. The last one runs a single
 * ChineseDayConverter, which carries state from call to call, against ChineseDayOf, which is given
 * nothing but the date, so a month kept too long shows up as a mismatch.
 */
#include "calendar/ChineseDay.h"

#include <gtest/gtest.h>

#include "calendar/ChineseDayConverter.h"
#include "calendar/Festivals.h"

namespace {

// An empty text means that the day has no label; its kind is then still Lunar, as in the row for
// 1850-06-02.
struct LabelCase {
    SolarDate date;
    std::string_view text;
    DayLabel::Kind kind;
};

TEST(DayLabelOf, FestivalThenGregorianFestivalThenTermThenLunarText) {
    const LabelCase cases[] = {
        {{2024, 2, 10}, "春节", DayLabel::Festival},
        {{2024, 2, 24}, "元宵", DayLabel::Festival},
        {{2026, 9, 25}, "中秋", DayLabel::Festival},
        {{2025, 1, 7}, "腊八", DayLabel::Festival},
        // 除夕 is the last day of the twelfth month: the 30th in lunar 2009, the 29th in 2024.
        {{2010, 2, 13}, "除夕", DayLabel::Festival},
        {{2010, 2, 12}, "甘九", DayLabel::Lunar},
        {{2025, 1, 28}, "除夕", DayLabel::Festival},
        // A leap month has no festivals: lunar 2023 repeats its second month, and its 初二 is
        // not 龙抬头.
        {{2023, 2, 21}, "龙抬头", DayLabel::Festival},
        {{2023, 3, 23}, "初二", DayLabel::Lunar},
        // Lunar festivals win over Gregorian ones and over terms.
        {{2020, 10, 1}, "中秋", DayLabel::Festival},
        {{2000, 2, 4}, "除夕", DayLabel::Festival},
        {{2024, 10, 1}, "国庆节", DayLabel::Festival},
        {{2024, 2, 14}, "情人节", DayLabel::Festival},
        {{2024, 4, 4}, "清明", DayLabel::SolarTerm},
        {{2021, 12, 21}, "冬至", DayLabel::SolarTerm},
        // A month's first day keeps its name when nothing else falls on it.
        {{2024, 3, 10}, "二月", DayLabel::Lunar},
        {{2024, 3, 13}, "初四", DayLabel::Lunar},
        // Before the lunar tables only festivals of the Gregorian calendar and terms show.
        {{1850, 10, 1}, "国庆节", DayLabel::Festival},
        {{1850, 6, 2}, "", DayLabel::Lunar},
        {{2024, 2, 30}, "", DayLabel::Lunar},
    };
    for (const LabelCase& c : cases) {
        // The second argument asks for festivals and terms. EXPECT lets the remaining rows run
        // after a wrong one, and the streamed date tells which row failed.
        const DayLabel label = DayLabelOf(c.date, true);
        EXPECT_EQ(label.text, c.text) << c.date.year << "-" << c.date.month << "-" << c.date.day;
        EXPECT_EQ(label.kind, c.kind) << c.date.year << "-" << c.date.month << "-" << c.date.day;
    }
}

// The same days as above with the festivals switched off: 2024-02-10 falls back from 春节 to its
// month name, and 2024-04-04 from the term to the lunar day. In 1850 there is no lunar text to
// fall back to, so the label is empty.
TEST(DayLabelOf, WithoutFestivalsGivesThePlainLunarText) {
    EXPECT_EQ(DayLabelOf({2024, 2, 10}, false).text, "正月");
    EXPECT_EQ(DayLabelOf({2024, 4, 4}, false).text, "甘六");
    EXPECT_EQ(DayLabelOf({2024, 10, 1}, false).kind, DayLabel::Lunar);
    EXPECT_EQ(DayLabelOf({1850, 10, 1}, false).text, "");
}

TEST(Festivals, EachOnItsDay) {
    struct LunarCase {
        LunarDayDetail day;
        std::string_view name;
    };
    // Each day is written as lunar date, leap flag and month length. The rows are made up, so the
    // twelfth month can have 29 days in one and 30 in another. 除夕 needs the last day of month 12:
    // the 29th of 29 and the 30th of 30 match, but the 29th of 30 does not, nor does the 30th of
    // month 11.
    const LunarCase lunar[] = {
        {{{2024, 1, 1}, false, 30}, "春节"},   {{{2024, 1, 15}, false, 30}, "元宵"},
        {{{2024, 2, 2}, false, 29}, "龙抬头"}, {{{2024, 5, 5}, false, 30}, "端午"},
        {{{2024, 7, 7}, false, 29}, "七夕"},   {{{2024, 7, 15}, false, 29}, "中元"},
        {{{2024, 8, 15}, false, 30}, "中秋"},  {{{2024, 9, 9}, false, 29}, "重阳"},
        {{{2024, 12, 8}, false, 30}, "腊八"},  {{{2024, 12, 23}, false, 30}, "小年"},
        {{{2024, 12, 29}, false, 29}, "除夕"}, {{{2024, 12, 30}, false, 30}, "除夕"},
        {{{2024, 12, 29}, false, 30}, ""},     {{{2024, 8, 15}, true, 30}, ""},
        {{{2024, 11, 30}, false, 30}, ""},
    };
    for (const LunarCase& c : lunar) {
        EXPECT_EQ(LunarFestivalOn(c.day), c.name) << c.day.date.month << "/" << c.day.date.day;
    }

    // No year here: these festivals have fixed Gregorian dates, so month and day decide alone.
    struct SolarCase {
        uint16_t month;
        uint16_t day;
        std::string_view name;
    };
    const SolarCase solar[] = {
        {1, 1, "元旦"},   {2, 14, "情人节"}, {3, 8, "妇女节"},  {3, 12, "植树节"},
        {5, 1, "劳动节"}, {5, 4, "青年节"},  {6, 1, "儿童节"},  {7, 1, "建党节"},
        {8, 1, "建军节"}, {9, 10, "教师节"}, {10, 1, "国庆节"}, {10, 2, ""},
    };
    for (const SolarCase& c : solar) {
        EXPECT_EQ(SolarFestivalOn(c.month, c.day), c.name) << c.month << "/" << c.day;
    }
}

TEST(ChineseDayOf, LunarDetailAndTerm) {
    const ChineseDay qingming = ChineseDayOf({2024, 4, 4});
    // This must be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(qingming.lunar);
    EXPECT_EQ(qingming.lunar->date, (LunarDate{2024, 2, 26}));
    // Terms count from 小寒 in January as 1, which makes 清明 7. A day without a term gives 0, even in
    // 1850 where the lunar part is empty; 2300 gives -1 instead, so the two answers must be kept
    // apart.
    EXPECT_EQ(qingming.solarTerm, 7);
    const ChineseDay early = ChineseDayOf({1850, 6, 2});
    EXPECT_FALSE(early.lunar);
    EXPECT_EQ(early.solarTerm, 0);
    EXPECT_EQ(ChineseDayOf({2300, 1, 1}).solarTerm, -1);
}

bool SameDay(const ChineseDay& a, const ChineseDay& b) {
    // Past this line either both days have a lunar part or neither has, so testing a.lunar below
    // is enough before both are dereferenced. The leap flag is compared too, because a month and
    // its repeat have equal lunar dates.
    if (a.solarTerm != b.solarTerm || a.lunar.has_value() != b.lunar.has_value()) return false;
    return !a.lunar ||
           (a.lunar->date == b.lunar->date && a.lunar->leapMonth == b.lunar->leapMonth &&
            a.lunar->monthLength == b.lunar->monthLength);
}

// The converter counts days within the month it saw last; walking forwards, backwards and in
// jumps across the tables' ends it must agree with the search every time.
TEST(ChineseDayConverter, AgreesWithTheTablesWhateverTheOrder) {
    // Shared by all three loops on purpose: each loop starts with the month the previous one left
    // behind.
    ChineseDayConverter converter;
    // Starts a month before the first day of the tables, 1901-01-01, and stops after their last,
    // 2051-02-10, so the walk crosses both ends.
    for (SolarDate date{1900, 12, 1}; date <= SolarDate{2051, 3, 1}; date = NextSolarDay(date)) {
        ASSERT_TRUE(SameDay(converter.Of(date), ChineseDayOf(date)))
            << date.year << "-" << date.month << "-" << date.day;
    }
    // Going backwards enters each month at its last day, and this range includes the repeated
    // fifth month of lunar 2009.
    for (int32_t index = *DayIndexFrom1901(2010, 3, 1); index >= *DayIndexFrom1901(2009, 1, 1);
         --index) {
        const SolarDate date = SolarDateOfDayIndex(index);
        ASSERT_TRUE(SameDay(converter.Of(date), ChineseDayOf(date)))
            << date.year << "-" << date.month << "-" << date.day;
    }
    // The jumps go from the last day of the fifth month of 2009 to the first of its repeat, back
    // to the first of the month itself, then from just past the tables to their last day, over a
    // date that does not exist, and to the first day.
    for (const SolarDate date :
         {SolarDate{2009, 6, 22}, SolarDate{2009, 6, 23}, SolarDate{2009, 5, 24},
          SolarDate{2051, 2, 11}, SolarDate{2051, 2, 10}, SolarDate{2024, 2, 30},
          SolarDate{1901, 1, 1}}) {
        ASSERT_TRUE(SameDay(converter.Of(date), ChineseDayOf(date)))
            << date.year << "-" << date.month << "-" << date.day;
    }
}

}  // namespace
