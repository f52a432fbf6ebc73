#pragma once

#include <cstdint>

// The difference of two times, in days. A span outside +-3615897 days is invalid.
class CDateTimeSpan {
public:
    enum Status { valid = 0, invalid = 1 };

    static constexpr double kSecondsPerDay = 86400.0;
    static constexpr double kMaxDays = 3615897.0;
    static constexpr double kOneSecond = 0.000011574074074074073;
    static constexpr double kHalfSecond = 5.787037037037037e-6;

    CDateTimeSpan() = default;
    explicit CDateTimeSpan(double days);
    static CDateTimeSpan FromDays(std::int64_t days) {
        return CDateTimeSpan(static_cast<double>(days));
    }
    static CDateTimeSpan FromSeconds(std::int64_t seconds);
    static CDateTimeSpan Invalid();

    double Days() const { return m_days; }
    Status GetStatus() const { return m_status; }

    // Whole seconds, rounded half away from zero; saturates instead of overflowing for absurd
    // or non-finite day counts (those come only from damaged input).
    std::int64_t TotalSeconds() const;

private:
    double m_days = 0.0;
    Status m_status = valid;
};
