#pragma once

#include <atomic>
#include <ctime>

// The one source of "now" for every rule that reads the clock. Production reads the system
// clock in whole seconds; tests install a ManualClock they set and advance.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 00:00:00 UTC.
    virtual std::time_t Now() const = 0;
};

class SystemClock final : public Clock {
public:
    std::time_t Now() const override;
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
