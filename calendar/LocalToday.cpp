/*
 * Takes all date parts from one clock reading, so midnight cannot split them.
 */
#include "calendar/LocalToday.h"

#include "scheduling/CDateTime.h"

std::optional<SolarDate> LocalToday() {
    const std::optional<CDateTime::Parts> parts = CDateTime::Now().GetParts();
    if (!parts) return std::nullopt;
    return SolarDateOf(parts->year, parts->month, parts->day);
}
