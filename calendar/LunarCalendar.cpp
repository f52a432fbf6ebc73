#include "calendar/LunarCalendar.h"

#include <algorithm>
#include <array>

#include "calendar/LunarTables.h"
#include "calendar/SolarDate.h"

namespace {

constexpr int kFirstTableYear = 1901;
constexpr int kTableYears = static_cast<int>(LunarMonthBits.size());
constexpr int32_t kFirstNewYearIndex = 49;  // 1901-02-19, first day of lunar 1901

constexpr bool HasTableData(int lunarYear) {
    return lunarYear >= kFirstTableYear && lunarYear < kFirstTableYear + kTableYears;
}

constexpr uint16_t LeapMonthInTable(int lunarYear) {
    if (!HasTableData(lunarYear)) return 0;
    const int offset = lunarYear - kFirstTableYear;
    const uint8_t pair = LeapMonthNibbles[offset / 2];
    return offset % 2 == 0 ? pair >> 4 : pair & 0x0F;
}

constexpr uint16_t LengthOfBit(uint16_t bits, int bit) {
    return (bits >> bit) & 1 ? 30 : 29;
}

constexpr uint32_t MonthLengthsInTable(int lunarYear, int month) {
    if (month < 1 || month > 12) return 0;
    if (!HasTableData(lunarYear)) return 30;
    const uint16_t bits = LunarMonthBits[lunarYear - kFirstTableYear];
    const int leapMonth = LeapMonthInTable(lunarYear);
    int bit = 16 - month;
    if (leapMonth != 0 && month > leapMonth) --bit;
    const uint32_t repeat = month == leapMonth ? LengthOfBit(bits, bit - 1) : 0;
    return repeat << 16 | LengthOfBit(bits, bit);
}

constexpr uint16_t YearLengthInTable(int lunarYear) {
    uint16_t days = 0;
    for (int month = 1; month <= 12; ++month) {
        const uint32_t lengths = MonthLengthsInTable(lunarYear, month);
        days += (lengths & 0xFFFF) + (lengths >> 16);
    }
    return days;
}

// Day index of the first day of each lunar year in the tables, and one past the last day, so
// that a date's year is found without walking the years from 1901.
constexpr std::array<int32_t, kTableYears + 1> kNewYearIndexes = [] {
    std::array<int32_t, kTableYears + 1> starts{};
    starts[0] = kFirstNewYearIndex;
    for (int k = 0; k < kTableYears; ++k) {
        starts[k + 1] = starts[k] + YearLengthInTable(kFirstTableYear + k);
    }
    return starts;
}();
static_assert(kNewYearIndexes.back() == kLastLunarDayIndex + 1);

// For each lunar year in the tables, the day (from its new year) on which each month begins, in
// the order the months follow one another, a leap repeat right after the month it repeats. The
// entries after the last month hold the year's length.
constexpr auto kMonthStarts = [] {
    std::array<std::array<uint16_t, 14>, kTableYears> starts{};
    for (int k = 0; k < kTableYears; ++k) {
        const uint16_t bits = LunarMonthBits[k];
        const int months = LeapMonthInTable(kFirstTableYear + k) != 0 ? 13 : 12;
        for (int position = 0; position < 13; ++position) {
            const uint16_t length = position < months ? LengthOfBit(bits, 15 - position) : 0;
            starts[k][position + 1] = starts[k][position] + length;
        }
    }
    return starts;
}();

// Lunar 1900's eleventh month (29 days) is partly and its twelfth (30 days) wholly in the
// tables' span, before lunar 1901 begins.
constexpr LunarDayDetail LunarDetailIn1900(int32_t index) {
    if (index < 19) return {{1900, 11, static_cast<uint16_t>(11 + index)}, false, 29};
    return {{1900, 12, static_cast<uint16_t>(index - 18)}, false, 30};
}

}  // namespace

std::optional<int32_t> DayIndexFrom1901(uint16_t year, uint16_t month, uint16_t day) {
    static constexpr std::array<int32_t, 12> kDaysBeforeMonth{0,   31,  59,  90,  120, 151,
                                                              181, 212, 243, 273, 304, 334};
    if (!IsValidSolarDate({year, month, day})) return std::nullopt;
    const int32_t p = year - 1;
    const int32_t leapDay = IsSolarLeapYear(year) && month > 2 ? 1 : 0;
    return year * 365 + p / 4 - p / 100 + p / 400 - 694325 + kDaysBeforeMonth[month - 1] + leapDay +
           day - 1;
}

SolarDate SolarDateOfDayIndex(int32_t index) {
    // Days from 0000-03-01 of the proleptic calendar, then whole 400-year eras; the year is
    // counted from March so that the leap day ends it.
    const int32_t days = index + 694266;
    const int32_t era = days / 146097;
    const int32_t dayOfEra = days - era * 146097;
    const int32_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int32_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int32_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const int32_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const int32_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<uint16_t>(year), static_cast<uint16_t>(month), static_cast<uint16_t>(day)};
}

std::optional<LunarDate> LunarFromDayIndex(int32_t index) {
    const std::optional<LunarDayDetail> detail = LunarDetailFromDayIndex(index);
    if (!detail) return std::nullopt;
    return detail->date;
}

std::optional<LunarDayDetail> LunarDetailFromDayIndex(int32_t index) {
    if (index < 0 || index > kLastLunarDayIndex) return std::nullopt;
    if (index < kFirstNewYearIndex) return LunarDetailIn1900(index);

    // Lunar years average 365.24 days, so the guess is at most one year off.
    int yearOffset = std::min((index - kFirstNewYearIndex) * 4 / 1461, kTableYears - 1);
    if (index < kNewYearIndexes[yearOffset]) --yearOffset;
    if (index >= kNewYearIndexes[yearOffset + 1]) ++yearOffset;
    const auto year = static_cast<uint16_t>(kFirstTableYear + yearOffset);

    // Position 0, 1, ... of the months in the order they follow one another.
    const std::array<uint16_t, 14>& starts = kMonthStarts[yearOffset];
    const int offset = index - kNewYearIndexes[yearOffset];
    int position = offset / 30;  // months have at most 30 days: never past the right one
    while (starts[position + 1] <= offset) ++position;

    // A repeat carries the number of the month it repeats; later months shift down by one.
    const int leapMonth = LeapMonthInTable(year);
    const int month = leapMonth != 0 && position >= leapMonth ? position : position + 1;
    return LunarDayDetail{
        {year, static_cast<uint16_t>(month), static_cast<uint16_t>(offset - starts[position] + 1)},
        leapMonth != 0 && position == leapMonth,
        static_cast<uint16_t>(starts[position + 1] - starts[position])};
}

std::optional<LunarDate> SolarToLunar(uint16_t year, uint16_t month, uint16_t day) {
    const std::optional<int32_t> index = DayIndexFrom1901(year, month, day);
    if (!index) return std::nullopt;
    return LunarFromDayIndex(*index);
}

uint16_t LeapMonthOf(uint16_t lunarYear) {
    return LeapMonthInTable(lunarYear);
}

uint32_t LunarMonthLengths(uint16_t lunarYear, uint16_t month) {
    return MonthLengthsInTable(lunarYear, month);
}

uint16_t LunarYearLength(uint16_t lunarYear) {
    return YearLengthInTable(lunarYear);
}
