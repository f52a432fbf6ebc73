#pragma once

#include <cstdint>
#include <string_view>

#include "calendar/LunarCalendar.h"

// The festival on a lunar day: 春节 1/1, 元宵 1/15, 龙抬头 2/2, 端午 5/5, 七夕 7/7, 中元 7/15,
// 中秋 8/15, 重阳 9/9, 腊八 12/8, 小年 12/23 and 除夕 on the last day of the twelfth month,
// whether it has 29 or 30 days. A leap month has none. Empty on other days.
std::string_view LunarFestivalOn(const LunarDayDetail& day);

// The festival on a Gregorian day (元旦, 情人节, 妇女节, 植树节, 劳动节, 青年节, 儿童节, 建党节,
// 建军节, 教师节, 国庆节); empty on other days.
std::string_view SolarFestivalOn(uint16_t month, uint16_t day);
