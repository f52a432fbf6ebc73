/*
 * Splits a time into its parts, then lets the three-number overload decide whether they form a
 * date.
 */
#include "calendar/LocalDate.h"

std::optional<SolarDate> SolarDateOf(const CDateTime& t) {
    const std::optional<CDateTime::Parts> parts = t.GetParts();
    if (!parts) return std::nullopt;
    return SolarDateOf(parts->year, parts->month, parts->day);
}

std::optional<SolarDate> LocalToday() {
    return SolarDateOf(CDateTime::Now());
}
