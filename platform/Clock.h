#pragma once

#include <atomic>
#include <chrono>
#include <ctime>

// The one source of "now" for every rule that reads the clock. Production reads the system
// clock in whole seconds; tests install a ManualClock they set and advance.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 00:00:00 UTC.
    virtual std::time_t Now() const = 0;
    // The same moment as finely as the clock keeps it; a clock of whole seconds gives Now().
    // Whatever wakes on a second boundary computes its wait from this.
    virtual std::chrono::system_clock::time_point NowExact() const {
        return std::chrono::system_clock::from_time_t(Now());
    }
};

// Both readings come from the one precise real-time clock, so the second that Now() gives has
// always begun by the moment NowExact() gives. time() would not do: it reads the kernel's
// coarse clock, which lags a scheduler tick behind, and shows the old second just after the
// boundary.
class SystemClock final : public Clock {
public:
    std::time_t Now() const override;
    std::chrono::system_clock::time_point NowExact() const override;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(std::time_t start = 0) : m_now(start) {}
    std::time_t Now() const override { return m_now.load(); }
    void Set(std::time_t now) { m_now.store(now); }
    void Advance(std::time_t seconds) { m_now.fetch_add(seconds); }

private:
    std::atomic<std::time_t> m_now;
};

// The wait from `now` until the next whole second has begun, rounded up to whole milliseconds
// so that a timer of that length never wakes before the boundary: 1000 ms exactly on a
// boundary, at least 1 ms.
std::chrono::milliseconds UntilNextSecond(std::chrono::system_clock::time_point now);

// The clock in force. Tests swap it with ScopedClock; nothing else replaces it.
const Clock& CurrentClock();

class ScopedClock {
public:
    explicit ScopedClock(const Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    const Clock* m_previous;
};
