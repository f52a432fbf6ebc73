/*
 * Builds a checked date first, so 30 February gives an empty label, not a lookup.
 */
#include "calendar/DayCellText.h"

#include <optional>

#include "calendar/SolarDate.h"

DayLabel DayCellText(int year, int month, int day, bool withFestivals) {
    const std::optional<SolarDate> date = SolarDateOf(year, month, day);
    if (!date) return {};
    return DayLabelOf(*date, withFestivals);
}
