#include "platform/TimerQueue.h"

#include <sys/prctl.h>

#include <algorithm>
#include <system_error>

namespace {

// How long before a moment the timer thread stops sleeping and spins.
constexpr auto kSpun = std::chrono::milliseconds(1);
// How long a due timer waits for a busy worker before a new one is taken on.
constexpr auto kPatience = std::chrono::milliseconds(2);

}  // namespace

TimerQueue::TimerQueue(const Clock& clock, int workerCount, int mostWorkers)
    : m_clock(clock),
      m_realTime(dynamic_cast<const SystemClock*>(&clock) != nullptr),
      m_mostWorkers(static_cast<std::size_t>(std::max({1, workerCount, mostWorkers}))) {
    try {
        {
            // The workers count themselves in under the lock as they start.
            std::lock_guard lock(m_mutex);
            for (int i = 0; i < workerCount; ++i) {
                ++m_startingWorkers;
                m_workers.emplace_back([this] { RunWorker(); });
            }
        }
        m_timerThread = std::thread([this] { RunTimerThread(); });
    } catch (const std::system_error&) {
        Stop();  // the threads that did start; a joinable thread left behind would abort
        throw;
    }
}

TimerQueue::~TimerQueue() {
    Stop();
}

void TimerQueue::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_deadlines.clear();
        for (auto& [handle, timer] : m_timers) timer.deleted = true;
    }
    m_timerWake.notify_all();
    m_workerWake.notify_all();
    // Joining waits for the callbacks that are running; the ones still in line are skipped.
    // The timer thread goes first: it is the one that adds workers.
    if (m_timerThread.joinable()) m_timerThread.join();
    for (auto& worker : m_workers)
        if (worker.joinable()) worker.join();
}

TimerHandle TimerQueue::Create(Callback callback, WallTime due, std::chrono::milliseconds period,
                               RunOn runOn) {
    std::lock_guard lock(m_mutex);
    if (m_stopping) return kNoTimer;
    const TimerHandle handle = ++m_lastHandle;
    Timer& timer = m_timers[handle];
    timer.callback = std::move(callback);
    timer.due = due;
    timer.period = period;
    timer.runOn = runOn;
    Schedule(handle, timer);
    return handle;
}

bool TimerQueue::Change(TimerHandle handle, WallTime due, std::chrono::milliseconds period) {
    std::lock_guard lock(m_mutex);
    const auto found = m_timers.find(handle);
    if (found == m_timers.end() || found->second.deleted) return false;
    Timer& timer = found->second;
    Unschedule(handle, timer);
    timer.due = due;
    timer.period = period;
    timer.scheduled = true;
    // A running timer goes back in line when its callback returns.
    if (!timer.running) Schedule(handle, timer);
    return true;
}

bool TimerQueue::Delete(TimerHandle handle) {
    std::lock_guard lock(m_mutex);
    const auto found = m_timers.find(handle);
    if (found == m_timers.end() || found->second.deleted) return false;
    Unschedule(handle, found->second);
    if (found->second.running)
        found->second.deleted = true;
    else
        m_timers.erase(found);
    return true;
}

TimerQueue::WallTime TimerQueue::Now() const {
    if (m_realTime) return std::chrono::system_clock::now();
    return std::chrono::system_clock::from_time_t(m_clock.Now());
}

void TimerQueue::ClockChanged() {
    // Taking the lock orders this wake-up after the timer thread's last look at the clock.
    { std::lock_guard lock(m_mutex); }
    m_timerWake.notify_all();
}

void TimerQueue::Schedule(TimerHandle handle, Timer& timer) {
    const bool earliest = m_deadlines.empty() || timer.due < m_deadlines.begin()->first;
    m_deadlines.emplace(timer.due, handle);
    timer.scheduled = true;
    if (earliest) m_timerWake.notify_one();
}

void TimerQueue::Unschedule(TimerHandle handle, const Timer& timer) {
    if (timer.scheduled && !timer.running) m_deadlines.erase({timer.due, handle});
}

void TimerQueue::WaitForWork(std::unique_lock<std::mutex>& lock, std::optional<WallTime> due) {
    if (due && m_realTime && *due - Now() <= kSpun) {
        // Let go of the lock meanwhile: a timer may be made, changed or handed back.
        lock.unlock();
        std::this_thread::yield();
        lock.lock();
        return;
    }
    if (const auto stuck = StuckSince()) {
        auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(*stuck + kPatience -
                                                                         Steady::now());
        if (due && m_realTime) wait = std::min(wait, *due - kSpun - Now());
        m_timerWake.wait_for(lock, wait);
    } else if (due && m_realTime) {
        m_timerWake.wait_until(lock, *due - kSpun);
    } else {
        m_timerWake.wait(lock);
    }
}

std::size_t TimerQueue::WorkersWanted() const {
    const std::size_t free = m_idleWorkers + m_startingWorkers;
    if (m_ready.size() <= free) return 0;
    return std::min(m_ready.size() - free, m_mostWorkers - m_workers.size());
}

std::optional<TimerQueue::Steady::time_point> TimerQueue::StuckSince() const {
    if (WorkersWanted() == 0) return std::nullopt;
    return m_ready.front().since;
}

bool TimerQueue::AddWorkersIfStuck(std::unique_lock<std::mutex>& lock) {
    const auto stuck = StuckSince();
    if (!stuck || Steady::now() < *stuck + kPatience) return false;
    const std::size_t wanted = WorkersWanted();
    m_startingWorkers += wanted;
    // Started outside the lock, so that the workers there take their timers meanwhile.
    lock.unlock();
    std::size_t started = 0;
    try {
        for (; started < wanted; ++started) m_workers.emplace_back([this] { RunWorker(); });
    } catch (const std::system_error&) {
        // No more threads to be had now: the rest wait for busy workers a while longer.
    }
    lock.lock();
    m_startingWorkers -= wanted - started;
    if (started < wanted && !m_ready.empty()) m_ready.front().since = Steady::now();
    return started > 0;
}

void TimerQueue::RunTimerThread() {
    // The kernel may otherwise end a wait up to 50 µs after its moment, to batch wake-ups.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (AddWorkersIfStuck(lock)) continue;
        if (m_deadlines.empty()) {
            WaitForWork(lock, std::nullopt);
            continue;
        }
        const auto [due, handle] = *m_deadlines.begin();
        if (Now() < due) {
            WaitForWork(lock, due);
            continue;
        }
        m_deadlines.erase(m_deadlines.begin());
        Timer& timer = m_timers.at(handle);
        timer.running = true;
        if (timer.period.count() > 0) {
            // Moments missed while the machine slept collapse into this one firing.
            const WallTime now = Now();
            timer.due = due + timer.period > now ? due + timer.period : now + timer.period;
        } else {
            timer.scheduled = false;
        }
        if (timer.runOn == RunOn::TimerThread) {
            RunCallback(lock, handle);
        } else {
            m_ready.push_back({handle, Steady::now()});
            m_workerWake.notify_one();
        }
    }
}

void TimerQueue::RunWorker() {
    // Takes the thread's share of the heap now rather than in its first callback, which would
    // start the first runs after start-up late by a good part of a millisecond.
    ::operator delete(::operator new(1));
    std::unique_lock lock(m_mutex);
    --m_startingWorkers;
    while (true) {
        ++m_idleWorkers;
        m_workerWake.wait(lock, [this] { return m_stopping || !m_ready.empty(); });
        --m_idleWorkers;
        if (m_ready.empty()) return;
        const TimerHandle handle = m_ready.front().handle;
        m_ready.pop_front();
        // Timers left in line with no worker free: the timer thread is to watch how long.
        if (!m_ready.empty() && m_idleWorkers == 0) m_timerWake.notify_one();
        RunCallback(lock, handle);
    }
}

void TimerQueue::RunCallback(std::unique_lock<std::mutex>& lock, TimerHandle handle) {
    // The record stays put while it runs: erasing it waits for running to be false.
    Timer& timer = m_timers.at(handle);
    if (!timer.deleted) {
        lock.unlock();
        timer.callback();
        lock.lock();
    }
    timer.running = false;
    if (timer.deleted)
        m_timers.erase(handle);
    else if (timer.scheduled)
        Schedule(handle, timer);
}
