/*
 * Keeps one process-wide pointer to the clock in force, at first the system clock, which
 * ScopedClock swaps atomically and puts back.
 */
#include "platform/Clock.h"

#include <chrono>

namespace {

const SystemClock kSystemClock;
std::atomic<const Clock*> g_current{&kSystemClock};

}  // namespace

std::time_t SystemClock::Now() const {
    return std::chrono::system_clock::to_time_t(
        std::chrono::floor<std::chrono::seconds>(NowExact()));
}

std::chrono::system_clock::time_point SystemClock::NowExact() const {
    return std::chrono::system_clock::now();
}

std::chrono::milliseconds UntilNextSecond(std::chrono::system_clock::time_point now) {
    // At 10.9995 s the next second is 11, 0.5 ms away, which ceil makes 1 ms.
    const auto next = std::chrono::floor<std::chrono::seconds>(now) + std::chrono::seconds(1);
    return std::chrono::ceil<std::chrono::milliseconds>(next - now);
}

const Clock& CurrentClock() {
    return *g_current.load();
}

// Only the address is kept, so the clock must outlive this scope.
ScopedClock::ScopedClock(const Clock& clock) : m_previous(g_current.exchange(&clock)) {}

ScopedClock::~ScopedClock() {
    g_current.store(m_previous);
}
