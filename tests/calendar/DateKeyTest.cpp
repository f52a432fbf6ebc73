/*
 * Pins the layout of a DateKey: the year from bit 16 up, the month in the second byte and the day
 * in the lowest, so that keys sort by date.
 */
#include "calendar/DateKey.h"

#include <gtest/gtest.h>

TEST(DateKeyTest, PacksYearMonthAndDayIntoTheirBits) {
    constexpr DateKey key = MakeDateKey(2010, 3, 18);
    static_assert(key == 2010u * 65536 + 3 * 256 + 18);
    EXPECT_EQ(DateKeyYear(key), 2010);
    EXPECT_EQ(DateKeyMonth(key), 3);
    EXPECT_EQ(DateKeyDay(key), 18);
    // The largest year the key holds still unpacks.
    EXPECT_EQ(DateKeyYear(MakeDateKey(65535, 12, 31)), 65535);
    // The low 16 bits are 540 and 769: the month outweighs the day.
    EXPECT_LT(MakeDateKey(2010, 2, 28), MakeDateKey(2010, 3, 1));
}
