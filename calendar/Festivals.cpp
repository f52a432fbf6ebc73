/*
 * Finds a day's festival by scanning a small table of month, day and name. The lunar lookup first
 * settles two cases that a fixed table can't express, then uses the same scan as the Gregorian
 * one.
 */
#include "calendar/Festivals.h"

#include <array>

namespace {

struct Festival {
    uint16_t month;
    uint16_t day;
    std::string_view name;
};

constexpr std::array kLunarFestivals{
    Festival{1, 1, "春节"},   Festival{1, 15, "元宵"}, Festival{2, 2, "龙抬头"},
    Festival{5, 5, "端午"},   Festival{7, 7, "七夕"},  Festival{7, 15, "中元"},
    Festival{8, 15, "中秋"},  Festival{9, 9, "重阳"},  Festival{12, 8, "腊八"},
    Festival{12, 23, "小年"},
};

constexpr std::array kSolarFestivals{
    Festival{1, 1, "元旦"},    Festival{2, 14, "情人节"}, Festival{3, 8, "妇女节"},
    Festival{3, 12, "植树节"}, Festival{5, 1, "劳动节"},  Festival{5, 4, "青年节"},
    Festival{6, 1, "儿童节"},  Festival{7, 1, "建党节"},  Festival{8, 1, "建军节"},
    Festival{9, 10, "教师节"}, Festival{10, 1, "国庆节"},
};

template <std::size_t N>
std::string_view FestivalIn(const std::array<Festival, N>& festivals, uint16_t month,
                            uint16_t day) {
    for (const Festival& festival : festivals) {
        if (festival.month == month && festival.day == day) return festival.name;
    }
    return {};
}

}  // namespace

std::string_view LunarFestivalOn(const LunarDayDetail& day) {
    // Must come before the table: a repeated fifth month also has number 5, and would show 端午 a
    // second time.
    if (day.leapMonth) return {};
    // The date moves with the month's length: day 29 matches in a month of 29 days, but not in one
    // of 30.
    if (day.date.month == 12 && day.date.day == day.monthLength) return "除夕";
    return FestivalIn(kLunarFestivals, day.date.month, day.date.day);
}

std::string_view SolarFestivalOn(uint16_t month, uint16_t day) {
    return FestivalIn(kSolarFestivals, month, day);
}
