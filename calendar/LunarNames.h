#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Texts of the sixty-year cycle: one CJK character (three UTF-8 bytes) an entry.
inline constexpr std::string_view HeavenlyStems = "甲乙丙丁戊己庚辛壬癸";
inline constexpr std::string_view EarthlyBranches = "子丑寅卯辰巳午未申酉戌亥";
inline constexpr std::string_view ZodiacAnimals = "鼠牛虎兔龙蛇马羊猴鸡狗猪";

inline constexpr std::array<std::string_view, 30> LunarDayNames{
    "初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
    "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "甘十",
    "甘一", "甘二", "甘三", "甘四", "甘五", "甘六", "甘七", "甘八", "甘九", "三十"};

inline constexpr std::array<std::string_view, 12> LunarMonthNames{"正月", "二月", "三月",   "四月",
                                                                  "五月", "六月", "七月",   "八月",
                                                                  "九月", "十月", "十一月", "腊月"};

// Stem, branch, a blank, the zodiac animal, "年" and a blank: "己丑 牛年 " for 2009.
std::string LunarYearName(uint16_t lunarYear);

// The month's name on its first day, else the day's name; empty for a month outside 1 to 12 or a
// day outside 1 to 30.
std::string_view LunarDayText(uint16_t lunarMonth, uint16_t lunarDay);
