#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/TimerHandle.h"

// Timers that fire at moments of the wall clock. One thread waits for the earliest deadline
// and hands due callbacks to a pool of workers (or runs them itself when asked to). A callback
// may block for long (the task manager's wait for a busy window); so that it does not hold up
// the timers due beside it, a timer that has waited in line for a free worker for a moment
// gets a new worker, up to `mostWorkers`. Workers taken on stay until the queue stops.
//
// Waiting is on the real-time clock, so after the machine slept or the clock was set forward
// whatever came due fires at once, and a timer never fires before its moment. The last
// stretch before a moment is spun rather than slept: waking a sleeping thread takes a good
// part of a millisecond on some machines, which would make every run that late.
//
// Under a test clock (anything but SystemClock) the queue cannot sleep until a moment of that
// clock, so it waits until ClockChanged says the clock has moved.
//
// A timer's callbacks never overlap: while one runs, the timer's next moment waits until it
// has returned.
class TimerQueue {
public:
    using WallTime = std::chrono::system_clock::time_point;
    using Callback = std::function<void()>;
    enum class RunOn { WorkerPool, TimerThread };

    // Throws std::system_error when its first threads cannot be started.
    explicit TimerQueue(const Clock& clock = CurrentClock(), int workerCount = 4,
                        int mostWorkers = 64);
    // Cancels every timer and waits for the callbacks that are running. Never call it from a
    // callback of this queue.
    ~TimerQueue();
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    // A timer due at `due`, then every `period` after that (zero period: once). kNoTimer once
    // the queue is being destroyed.
    TimerHandle Create(Callback callback, WallTime due, std::chrono::milliseconds period,
                       RunOn runOn = RunOn::WorkerPool);
    // Moves a timer to a new moment and period; false if there is no such timer.
    bool Change(TimerHandle timer, WallTime due, std::chrono::milliseconds period);
    // Removes a timer without waiting for a callback of it that is running; a callback that
    // was due but has not started yet will not start. False if there is no such timer.
    bool Delete(TimerHandle timer);

    // Cancels every timer, waits for the callbacks that are running and ends the threads; the
    // queue takes no timer afterwards. Never call it from a callback of this queue.
    void Stop();

    // The time the queue compares deadlines with.
    WallTime Now() const;
    // Tells the queue that a test clock was set or advanced.
    void ClockChanged();

private:
    struct Timer {
        Callback callback;
        WallTime due;
        std::chrono::milliseconds period{0};
        RunOn runOn = RunOn::WorkerPool;
        bool scheduled = true;  // has a moment to come; in m_deadlines unless running
        bool running = false;   // handed to a thread and not finished
        bool deleted = false;   // to be dropped once it stops running
    };
    using Deadline = std::pair<WallTime, TimerHandle>;
    using Steady = std::chrono::steady_clock;
    struct Ready {
        TimerHandle handle;
        Steady::time_point since;  // when it was handed over
    };

    void RunTimerThread();
    void RunWorker();
    // Waits until `due` (none: until a timer is made or changed) comes near, or until the timers
    // in line have waited long enough for a new worker.
    void WaitForWork(std::unique_lock<std::mutex>& lock, std::optional<WallTime> due);
    // How many timers in line no worker is free to take, as far as more workers may be had.
    std::size_t WorkersWanted() const;
    // Since when the timer first in line has waited, if some timer in line wants a worker.
    std::optional<Steady::time_point> StuckSince() const;
    // Takes on workers for the timers that have waited too long; false if none was started.
    bool AddWorkersIfStuck(std::unique_lock<std::mutex>& lock);
    // Runs a handed-over timer's callback and puts the timer back in line afterwards.
    void RunCallback(std::unique_lock<std::mutex>& lock, TimerHandle handle);
    void Schedule(TimerHandle handle, Timer& timer);
    void Unschedule(TimerHandle handle, const Timer& timer);

    const Clock& m_clock;
    const bool m_realTime;
    mutable std::mutex m_mutex;
    std::condition_variable m_timerWake;
    std::condition_variable m_workerWake;
    std::unordered_map<TimerHandle, Timer> m_timers;
    std::set<Deadline> m_deadlines;
    std::deque<Ready> m_ready;
    const std::size_t m_mostWorkers;
    std::size_t m_idleWorkers = 0;      // waiting for a timer
    std::size_t m_startingWorkers = 0;  // started and not yet waiting
    TimerHandle m_lastHandle = kNoTimer;
    bool m_stopping = false;
    std::thread m_timerThread;
    // Added to only by the timer thread once it runs, read by Stop once it has ended.
    std::vector<std::thread> m_workers;
};
