#include "platform/Clock.h"

#include <chrono>

namespace {

const SystemClock kSystemClock;
std::atomic<const Clock*> g_current{&kSystemClock};

}  // namespace

std::time_t SystemClock::Now() const {
    return std::time(nullptr);
}

const Clock& CurrentClock() {
    return *g_current.load();
}

ScopedClock::ScopedClock(const Clock& clock) : m_previous(g_current.exchange(&clock)) {}

ScopedClock::~ScopedClock() {
    g_current.store(m_previous);
}
