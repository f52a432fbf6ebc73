/*
 * Checks the text made for a lunar year and for a lunar day, including months and days out of
 * range.
 */
#include "calendar/LunarNames.h"

#include <gtest/gtest.h>

namespace {

TEST(LunarYearName, StemBranchAndAnimal) {
    EXPECT_EQ(LunarYearName(2009), "己丑 牛年 ");
    EXPECT_EQ(LunarYearName(1900), "庚子 鼠年 ");
    EXPECT_EQ(LunarYearName(1984), "甲子 鼠年 ");
    EXPECT_EQ(LunarYearName(2043), "癸亥 猪年 ");
    // Counted from year 4, a 甲子 year, year 0 is at -4, which must wrap to place 56 of 60 (stem 6,
    // branch 8, from 0); a bare C++ remainder would stay negative.
    EXPECT_EQ(LunarYearName(0), "庚申 猴年 ");
}

TEST(LunarDayText, MonthNameOnTheFirstDayElseDayName) {
    EXPECT_EQ(LunarDayText(1, 1), "正月");
    EXPECT_EQ(LunarDayText(11, 1), "十一月");
    EXPECT_EQ(LunarDayText(12, 1), "腊月");
    EXPECT_EQ(LunarDayText(12, 2), "初二");
    EXPECT_EQ(LunarDayText(3, 10), "初十");
    EXPECT_EQ(LunarDayText(3, 11), "十一");
    EXPECT_EQ(LunarDayText(3, 20), "甘十");
    EXPECT_EQ(LunarDayText(3, 21), "甘一");
    EXPECT_EQ(LunarDayText(3, 29), "甘九");
    EXPECT_EQ(LunarDayText(3, 30), "三十");
}

TEST(LunarDayText, EmptyOutsideMonthsAndDays) {
    EXPECT_EQ(LunarDayText(0, 5), "");
    EXPECT_EQ(LunarDayText(13, 1), "");
    EXPECT_EQ(LunarDayText(5, 0), "");
    EXPECT_EQ(LunarDayText(5, 31), "");
}

}  // namespace
