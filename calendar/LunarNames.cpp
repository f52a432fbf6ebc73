/*
 * Cuts a lunar year's stem, branch and animal out of packed UTF-8 strings by its place in the
 * sixty-year cycle, and picks a day's text from the name tables.
 */
#include "calendar/LunarNames.h"

namespace {

constexpr size_t kCharacterBytes = 3;
static_assert(HeavenlyStems.size() == 10 * kCharacterBytes);
static_assert(EarthlyBranches.size() == 12 * kCharacterBytes);
static_assert(ZodiacAnimals.size() == 12 * kCharacterBytes);

std::string_view CharacterAt(std::string_view text, int index) {
    return text.substr(index * kCharacterBytes, kCharacterBytes);
}

}  // namespace

std::string LunarYearName(uint16_t lunarYear) {
    // For 2009, 2065 % 60 = 25: the stem is 25 % 10 = 5 (己), the branch and animal 25 % 12 = 1 (丑,
    // 牛).
    const int cycle = (lunarYear + 56) % 60;  // (year - 4) mod 60, kept non-negative
    std::string name;
    name.append(CharacterAt(HeavenlyStems, cycle % 10));
    name.append(CharacterAt(EarthlyBranches, cycle % 12));
    name.append(" ");
    name.append(CharacterAt(ZodiacAnimals, cycle % 12));
    name.append("年 ");
    return name;
}

std::string_view LunarDayText(uint16_t lunarMonth, uint16_t lunarDay) {
    if (lunarMonth < 1 || lunarMonth > 12 || lunarDay < 1 || lunarDay > 30) return {};
    if (lunarDay == 1) return LunarMonthNames[lunarMonth - 1];
    return LunarDayNames[lunarDay - 1];
}
