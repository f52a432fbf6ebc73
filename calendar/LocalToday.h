#pragma once

#include <optional>

#include "calendar/SolarDate.h"

// Today's local date from the clock in force; empty only when the clock lies outside the
// years the time values hold.
std::optional<SolarDate> LocalToday();
