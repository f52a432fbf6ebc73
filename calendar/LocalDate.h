#pragma once

#include <optional>

#include "calendar/SolarDate.h"
#include "scheduling/CDateTime.h"

// The calendar day of a local time; empty when it has none.
std::optional<SolarDate> SolarDateOf(const CDateTime& t);

// Today's local date from the clock in force; empty only when the clock lies outside the
// years the time values hold.
std::optional<SolarDate> LocalToday();
