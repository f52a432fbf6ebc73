/*
 * Turns whole seconds into a day count and back, keeping an out-of-range count but marking it
 * invalid.
 */
#include "scheduling/CDateTimeSpan.h"

#include <cmath>
#include <limits>

// The comparison is false for NaN, so such a count is invalid too.
CDateTimeSpan::CDateTimeSpan(double days)
    : m_days(days), m_status(std::fabs(days) <= kMaxDays ? valid : invalid) {}

CDateTimeSpan CDateTimeSpan::FromSeconds(std::int64_t seconds) {
    return CDateTimeSpan(static_cast<double>(seconds) / kSecondsPerDay);
}

CDateTimeSpan CDateTimeSpan::Invalid() {
    CDateTimeSpan span;
    span.m_status = invalid;
    return span;
}

std::int64_t CDateTimeSpan::TotalSeconds() const {
    const double rounding = m_days >= 0 ? kHalfSecond : -kHalfSecond;
    // The cast below truncates toward zero, so half a second is added first, away from zero.
    const double seconds = (m_days + rounding) * kSecondsPerDay;
    if (std::isnan(seconds)) return 0;
    // 2^63 is exactly representable; anything at or beyond it cannot be converted.
    constexpr double kLimit = 9223372036854775808.0;
    if (seconds >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (seconds <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(seconds);
}
