/*
 * Checks the conversion of solar dates to lunar ones over the span of the tables, 1901-01-01 to
 * 2051-02-10, which is also counted in days from index 0. Parameterised rows pin single dates at
 * the edges, around repeated months and in corrected months. A walk over every day of lunar 1901
 * to 2050 then derives each date from the month lengths alone, so conversion and lengths have to
 * agree. The day index itself is tested in both directions, as the walk relies on it.
 */
#include "calendar/LunarCalendar.h"

#include <gtest/gtest.h>

#include "calendar/LunarNames.h"
#include "calendar/SolarDate.h"

namespace {

// LunarDate has no leap flag, so the first days of a month and of its repeat expect the same value
// here; the flag is checked through LunarDayDetail further down.
struct SolarToLunarCase {
    SolarDate solar;
    LunarDate lunar;
    std::string_view text;
};

// GoogleTest finds this by argument-dependent lookup and prints the date instead of the raw bytes
// of the parameter, so it has to stay in the namespace of SolarToLunarCase.
void PrintTo(const SolarToLunarCase& c, std::ostream* os) {
    *os << c.solar.year << "-" << c.solar.month << "-" << c.solar.day;
}

class SolarToLunarTest : public testing::TestWithParam<SolarToLunarCase> {};

TEST_P(SolarToLunarTest, GivesLunarDateAndText) {
    const SolarToLunarCase& c = GetParam();
    const std::optional<LunarDate> lunar = SolarToLunar(c.solar.year, c.solar.month, c.solar.day);
    // Stops the test here when there is no result, since the lines below dereference it.
    ASSERT_TRUE(lunar.has_value());
    EXPECT_EQ(lunar->year, c.lunar.year);
    EXPECT_EQ(lunar->month, c.lunar.month);
    EXPECT_EQ(lunar->day, c.lunar.day);
    // The first day of a month reads as the month's name, the others as the day: 1901-01-19 gives
    // 甘九 and the day after it 腊月.
    EXPECT_EQ(LunarDayText(lunar->month, lunar->day), c.text);
}

INSTANTIATE_TEST_SUITE_P(TableEdges, SolarToLunarTest,
                         testing::Values(
                             // Before lunar 1901 begins, and its first day.
                             SolarToLunarCase{{1901, 1, 1}, {1900, 11, 11}, "十一"},
                             SolarToLunarCase{{1901, 1, 19}, {1900, 11, 29}, "甘九"},
                             SolarToLunarCase{{1901, 1, 20}, {1900, 12, 1}, "腊月"},
                             SolarToLunarCase{{1901, 2, 18}, {1900, 12, 30}, "三十"},
                             SolarToLunarCase{{1901, 2, 19}, {1901, 1, 1}, "正月"},
                             SolarToLunarCase{{2010, 2, 13}, {2009, 12, 30}, "三十"},
                             SolarToLunarCase{{2010, 2, 14}, {2010, 1, 1}, "正月"},
                             // 2009 repeats its fifth month: both first days read "五月".
                             SolarToLunarCase{{2009, 5, 24}, {2009, 5, 1}, "五月"},
                             SolarToLunarCase{{2009, 6, 22}, {2009, 5, 30}, "三十"},
                             SolarToLunarCase{{2009, 6, 23}, {2009, 5, 1}, "五月"},
                             SolarToLunarCase{{2009, 7, 22}, {2009, 6, 1}, "六月"},
                             // 1984 repeats its tenth month.
                             SolarToLunarCase{{1984, 10, 24}, {1984, 10, 1}, "十月"},
                             SolarToLunarCase{{1984, 11, 23}, {1984, 10, 1}, "十月"},
                             SolarToLunarCase{{1984, 12, 22}, {1984, 11, 1}, "十一月"},
                             SolarToLunarCase{{2051, 2, 10}, {2050, 12, 29}, "甘九"}));

// The three corrected months, each with the day before, its first and its last day.
INSTANTIATE_TEST_SUITE_P(CorrectedMonths, SolarToLunarTest,
                         testing::Values(SolarToLunarCase{{1989, 8, 1}, {1989, 6, 30}, "三十"},
                                         SolarToLunarCase{{1989, 8, 2}, {1989, 7, 1}, "七月"},
                                         SolarToLunarCase{{1989, 8, 30}, {1989, 7, 29}, "甘九"},
                                         SolarToLunarCase{{1989, 8, 31}, {1989, 8, 1}, "八月"},
                                         SolarToLunarCase{{2013, 6, 7}, {2013, 4, 29}, "甘九"},
                                         SolarToLunarCase{{2013, 6, 8}, {2013, 5, 1}, "五月"},
                                         SolarToLunarCase{{2013, 7, 7}, {2013, 5, 30}, "三十"},
                                         SolarToLunarCase{{2013, 7, 8}, {2013, 6, 1}, "六月"},
                                         SolarToLunarCase{{2025, 4, 27}, {2025, 3, 30}, "三十"},
                                         SolarToLunarCase{{2025, 4, 28}, {2025, 4, 1}, "四月"},
                                         SolarToLunarCase{{2025, 5, 26}, {2025, 4, 29}, "甘九"},
                                         SolarToLunarCase{{2025, 5, 27}, {2025, 5, 1}, "五月"}));

// Each end is tried one day outside, by date and by index. Dates that do not exist inside the
// covered years must give no answer either, rather than roll over into a neighbouring month.
TEST(SolarToLunar, HasNoAnswerOutsideTheTablesOrForInvalidDates) {
    EXPECT_FALSE(SolarToLunar(1900, 12, 31));
    EXPECT_FALSE(SolarToLunar(2051, 2, 11));
    EXPECT_FALSE(SolarToLunar(65535, 12, 31));
    EXPECT_FALSE(SolarToLunar(2009, 2, 29));
    EXPECT_FALSE(SolarToLunar(2009, 13, 1));
    EXPECT_FALSE(SolarToLunar(2009, 0, 1));
    EXPECT_FALSE(SolarToLunar(2009, 6, 0));
    EXPECT_FALSE(SolarToLunar(0, 6, 1));
    EXPECT_FALSE(LunarFromDayIndex(-1));
    EXPECT_FALSE(LunarFromDayIndex(kLastLunarDayIndex + 1));
    EXPECT_TRUE(LunarFromDayIndex(kLastLunarDayIndex));
}

TEST(DayIndexFrom1901, CountsGregorianLeapDays) {
    EXPECT_EQ(DayIndexFrom1901(1901, 1, 1), 0);
    // 31 days of January and 18 of February lie before this day, the first of lunar 1901.
    EXPECT_EQ(DayIndexFrom1901(1901, 2, 19), 49);
    EXPECT_EQ(DayIndexFrom1901(2051, 2, 10), kLastLunarDayIndex);
    // 2000 is divisible by 400 and has a 29 February, so two days lie between these dates; 1900 is
    // divisible only by 100 and has none.
    EXPECT_EQ(*DayIndexFrom1901(2000, 3, 1) - *DayIndexFrom1901(2000, 2, 28), 2);
    EXPECT_EQ(*DayIndexFrom1901(1900, 3, 1) - *DayIndexFrom1901(1900, 2, 28), 1);
    // Days before 1901 have negative indexes, so -1 is a proper result here; failure is the empty
    // optional.
    EXPECT_EQ(DayIndexFrom1901(1900, 12, 31), -1);
    EXPECT_TRUE(DayIndexFrom1901(2000, 2, 29));
    EXPECT_FALSE(DayIndexFrom1901(1900, 2, 29));
}

TEST(LunarYear, LeapMonthsAndLengths) {
    // 0 stands for a year without a repeated month, and also for the years 1900 and 2051 outside
    // the tables.
    EXPECT_EQ(LeapMonthOf(1901), 0);
    EXPECT_EQ(LeapMonthOf(1902), 0);
    EXPECT_EQ(LeapMonthOf(1903), 5);
    EXPECT_EQ(LeapMonthOf(1906), 4);
    EXPECT_EQ(LeapMonthOf(1984), 10);
    EXPECT_EQ(LeapMonthOf(2009), 5);
    EXPECT_EQ(LeapMonthOf(2033), 11);
    EXPECT_EQ(LeapMonthOf(2050), 3);
    EXPECT_EQ(LeapMonthOf(1900), 0);
    EXPECT_EQ(LeapMonthOf(2051), 0);

    EXPECT_EQ(LunarYearLength(1901), 354);
    // The repeated month counts towards the year: thirteen months make 383 or 384 days, twelve
    // make 354 in 1901.
    EXPECT_EQ(LunarYearLength(1903), 383);
    EXPECT_EQ(LunarYearLength(2050), 384);

    // The low 16 bits hold the length of the month and the high 16 that of its repeat, 0 if it has
    // none. A month number of 13 gives 0 altogether.
    EXPECT_EQ(LunarMonthLengths(2009, 5), (29u << 16) | 30u);  // 30 days, then a 29-day repeat
    EXPECT_EQ(LunarMonthLengths(2009, 6), 29u);
    EXPECT_EQ(LunarMonthLengths(1900, 11), 30u);
    EXPECT_EQ(LunarMonthLengths(2051, 1), 30u);
    EXPECT_EQ(LunarMonthLengths(2009, 13), 0u);
}

// Steps through every day of lunar 1901 to 2050 and checks that each date follows from the one
// before by the month lengths: this is the year-by-year walk that defines the conversion.
TEST(LunarFromDayIndex, EveryDayFollowsTheMonthLengths) {
    LunarDate expected{1901, 1, 1};
    // True while the walk is in the second run of a repeated month. The expected date looks the
    // same in both runs, so only this flag tells which length applies.
    bool inRepeat = false;
    for (int32_t index = *DayIndexFrom1901(1901, 2, 19); index <= kLastLunarDayIndex; ++index) {
        ASSERT_EQ(LunarFromDayIndex(index), expected) << "index " << index;
        const uint32_t lengths = LunarMonthLengths(expected.year, expected.month);
        const uint32_t repeatLength = lengths >> 16;
        const uint32_t monthLength = inRepeat ? repeatLength : lengths & 0xFFFF;
        const std::optional<LunarDayDetail> detail = LunarDetailFromDayIndex(index);
        ASSERT_TRUE(detail);
        ASSERT_EQ(detail->leapMonth, inRepeat) << "index " << index;
        ASSERT_EQ(detail->monthLength, monthLength) << "index " << index;
        if (expected.day < monthLength) {
            ++expected.day;
            continue;
        }
        expected.day = 1;
        // At the end of a month the flag is settled first, because the month may advance only when
        // no repeat follows. In 2009 month 5 runs for 30 days, the flag turns true and the month
        // stays 5 for 29 more, then the flag drops and the month becomes 6.
        inRepeat = !inRepeat && repeatLength != 0;
        // The increment runs only if the flag is false, as && skips it otherwise.
        if (!inRepeat && ++expected.month > 12) {
            expected.month = 1;
            ++expected.year;
        }
    }
    EXPECT_EQ(expected, (LunarDate{2051, 1, 1}));  // the span ends with lunar 2050
}

TEST(LunarDetailFromDayIndex, KnowsTheMonthsOfLunar1900) {
    const std::optional<LunarDayDetail> eleventh = LunarDetailFromDayIndex(0);
    ASSERT_TRUE(eleventh);
    EXPECT_EQ(eleventh->date, (LunarDate{1900, 11, 11}));
    // Days 11 to 29 fill indexes 0 to 18, and index 19 opens month 12. Take this length from the
    // detail: LunarMonthLengths is expected to give 30 for the same month.
    EXPECT_EQ(eleventh->monthLength, 29);
    // Index 48 is the day before lunar 1901 begins at 49.
    const std::optional<LunarDayDetail> twelfth = LunarDetailFromDayIndex(48);
    ASSERT_TRUE(twelfth);
    EXPECT_EQ(twelfth->date, (LunarDate{1900, 12, 30}));
    EXPECT_EQ(twelfth->monthLength, 30);
    EXPECT_FALSE(twelfth->leapMonth);
    EXPECT_FALSE(LunarDetailFromDayIndex(-1));
    EXPECT_FALSE(LunarDetailFromDayIndex(kLastLunarDayIndex + 1));
}

TEST(SolarDateOfDayIndex, InvertsDayIndexFrom1901) {
    // Starts far below zero and rises by one with each NextSolarDay, so a leap day misjudged in
    // any century shifts the two against each other and fails at that date.
    int32_t index = *DayIndexFrom1901(1, 1, 1);
    for (SolarDate date{1, 1, 1}; date < SolarDate{9999, 12, 31}; date = NextSolarDay(date)) {
        ASSERT_EQ(SolarDateOfDayIndex(index), date) << "index " << index;
        ++index;
    }
}

}  // namespace
