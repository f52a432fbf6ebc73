#include "platform/TimerQueue.h"

#include <system_error>

TimerQueue::TimerQueue(const Clock& clock, int workerCount)
    : m_clock(clock), m_realTime(dynamic_cast<const SystemClock*>(&clock) != nullptr) {
    try {
        m_timerThread = std::thread([this] { RunTimerThread(); });
        for (int i = 0; i < workerCount; ++i) m_workers.emplace_back([this] { RunWorker(); });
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

void TimerQueue::WaitForDeadline(std::unique_lock<std::mutex>& lock, WallTime due) {
    if (m_realTime)
        m_timerWake.wait_until(lock, due);
    else
        m_timerWake.wait(lock);
}

void TimerQueue::RunTimerThread() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_deadlines.empty()) {
            m_timerWake.wait(lock);
            continue;
        }
        const auto [due, handle] = *m_deadlines.begin();
        if (Now() < due) {
            WaitForDeadline(lock, due);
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
            m_ready.push_back(handle);
            m_workerWake.notify_one();
        }
    }
}

void TimerQueue::RunWorker() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_workerWake.wait(lock, [this] { return m_stopping || !m_ready.empty(); });
        if (m_ready.empty()) return;
        const TimerHandle handle = m_ready.front();
        m_ready.pop_front();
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
