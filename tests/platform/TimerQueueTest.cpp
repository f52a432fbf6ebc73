/*
 * Tests a queue that runs callbacks on its own threads when a clock reaches their wall-clock
 * deadlines. Many tests drive a ManualClock: they set it, call ClockChanged so that the queue
 * looks at its deadlines again, and wait for the callbacks before checking a log. Others use
 * latches and promises to hold callbacks at a known point, which makes overlap, deletion and
 * destruction observable. The last test runs on the real clock.
 */
#include "platform/TimerQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using WallTime = TimerQueue::WallTime;

constexpr std::time_t kStart = 1'800'000'000;

WallTime At(std::time_t moment) {
    return std::chrono::system_clock::from_time_t(moment);
}

// Records which timers fired, in order.
class FireLog {
public:
    // Callbacks run on the queue's worker while the test thread reads the log, hence the lock on
    // both sides. The name is captured by value because the callback runs after Entry has
    // returned.
    TimerQueue::Callback Entry(std::string name) {
        return [this, name] {
            std::lock_guard lock(m_mutex);
            m_fired.push_back(name);
        };
    }
    std::vector<std::string> Fired() {
        std::lock_guard lock(m_mutex);
        return m_fired;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_fired;
};

// Returns once every callback that is due has run. Deadlines that tie are kept in the order the
// timers were made, so a timer due now comes after every other due one; on a queue with one
// worker it also starts after they have finished.
void Settle(TimerQueue& queue) {
    std::promise<void> done;
    queue.Create([&done] { done.set_value(); }, queue.Now(), milliseconds(0));
    done.get_future().wait();
}

class ManualTimerQueueTest : public ::testing::Test {
protected:
    // The order matters: the clock must show the new time before ClockChanged makes the queue
    // compare its deadlines, and Settle then waits until the due callbacks have run, so the log
    // can be checked without sleeping.
    void MoveClockTo(std::time_t moment) {
        m_clock.Set(moment);
        m_queue.ClockChanged();
        Settle(m_queue);
    }

    ManualClock m_clock{kStart};
    TimerQueue m_queue{m_clock, 1, 1};
    FireLog m_log;
};

TEST_F(ManualTimerQueueTest, FiresInDeadlineOrderOnlyOnceTheClockReachesEachMoment) {
    m_queue.Create(m_log.Entry("c"), At(kStart + 20), milliseconds(0));
    m_queue.Create(m_log.Entry("a"), At(kStart + 5), milliseconds(0));
    m_queue.Create(m_log.Entry("b"), At(kStart + 10), milliseconds(0));

    MoveClockTo(kStart + 4);
    EXPECT_TRUE(m_log.Fired().empty());
    // A deadline equal to the clock counts as reached: a (+5) and b (+10) fire, c (+20) does not.
    MoveClockTo(kStart + 10);
    EXPECT_EQ(m_log.Fired().size(), 2u);
    MoveClockTo(kStart + 60);
    EXPECT_EQ(m_log.Fired(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ManualTimerQueueTest, AMomentFiftyDaysAheadIsKeptToTheSecond) {
    // 50 days are 4,320,000 seconds; in milliseconds that is 4,320,000,000, more than an unsigned
    // 32-bit count can hold (4,294,967,295).
    const std::time_t due = kStart + 50 * 86400;
    m_queue.Create(m_log.Entry("far"), At(due), milliseconds(0));
    MoveClockTo(due - 1);
    EXPECT_TRUE(m_log.Fired().empty());
    MoveClockTo(due);
    EXPECT_EQ(m_log.Fired().size(), 1u);
}

TEST_F(ManualTimerQueueTest, AClockSetBackWaitsOnAndAClockSetForwardFiresAtOnce) {
    m_queue.Create(m_log.Entry("t"), At(kStart + 10), milliseconds(0));
    // The deadline is a moment and not a remaining delay: with the clock an hour back, 3610
    // seconds are left.
    MoveClockTo(kStart - 3600);
    EXPECT_TRUE(m_log.Fired().empty());
    MoveClockTo(kStart + 7 * 86400);
    EXPECT_EQ(m_log.Fired().size(), 1u);
}

TEST_F(ManualTimerQueueTest, APeriodicTimerCollapsesMissedMomentsIntoOneFiring) {
    m_queue.Create(m_log.Entry("p"), At(kStart + 10), seconds(10));
    MoveClockTo(kStart + 10);
    EXPECT_EQ(m_log.Fired().size(), 1u);
    MoveClockTo(kStart + 20);
    EXPECT_EQ(m_log.Fired().size(), 2u);
    // Asleep for a minute: one firing on waking, the next a whole period later.
    MoveClockTo(kStart + 80);
    // The moments +30 to +80 are six periods, yet the count rises by one, from 2 to 3; the next is
    // due at +90.
    EXPECT_EQ(m_log.Fired().size(), 3u);
    MoveClockTo(kStart + 89);
    EXPECT_EQ(m_log.Fired().size(), 3u);
    MoveClockTo(kStart + 90);
    EXPECT_EQ(m_log.Fired().size(), 4u);
}

TEST_F(ManualTimerQueueTest, ChangeMovesAndDeleteRemovesATimer) {
    const TimerHandle moved = m_queue.Create(m_log.Entry("moved"), At(kStart + 5), seconds(0));
    const TimerHandle gone = m_queue.Create(m_log.Entry("gone"), At(kStart + 5), seconds(0));
    EXPECT_TRUE(m_queue.Change(moved, At(kStart + 30), seconds(0)));
    EXPECT_TRUE(m_queue.Delete(gone));
    EXPECT_FALSE(m_queue.Delete(gone));
    EXPECT_FALSE(m_queue.Change(gone, At(kStart), seconds(0)));

    MoveClockTo(kStart + 29);
    EXPECT_TRUE(m_log.Fired().empty());
    MoveClockTo(kStart + 30);
    EXPECT_EQ(m_log.Fired(), std::vector<std::string>{"moved"});
    // A one-shot timer that has fired can be set again.
    EXPECT_TRUE(m_queue.Change(moved, At(kStart + 40), seconds(0)));
    MoveClockTo(kStart + 40);
    EXPECT_EQ(m_log.Fired().size(), 2u);
}

TEST_F(ManualTimerQueueTest, DeleteDoesNotWaitForTheRunningCallback) {
    std::latch started(1);
    std::latch release(1);
    std::latch finished(1);
    const TimerHandle timer = m_queue.Create(
        [&] {
            started.count_down();
            release.wait();
            finished.count_down();
        },
        At(kStart), seconds(0));
    started.wait();
    // The callback is still parked on release, which this thread opens only further down, so a
    // Delete that waited for it would hang here. The final wait on finished keeps the test from
    // ending before the callback has got that far.
    EXPECT_TRUE(m_queue.Delete(timer));
    EXPECT_FALSE(finished.try_wait());
    release.count_down();
    finished.wait();
}

TEST(TimerQueueTest, ATimerChangedWhileItsCallbackRunsDoesNotOverlapItself) {
    ManualClock clock{kStart};
    TimerQueue queue(clock, 4);
    std::atomic<int> running = 0;
    std::atomic<int> overlaps = 0;
    std::atomic<int> calls = 0;
    TimerHandle timer = kNoTimer;
    std::latch twice(2);
    // The callback reads timer, which is assigned only when Create returns; the deadline lies one
    // second ahead of the stopped clock, so the callback cannot run before that.
    timer = queue.Create(
        [&] {
            if (running.fetch_add(1) > 0) ++overlaps;
            // Due at once again, as a task that arms itself for "now" would be.
            if (calls.fetch_add(1) == 0) queue.Change(timer, queue.Now(), seconds(0));
            // Keeps the first run open after it has made itself due again, so an overlapping
            // second run would find running above zero.
            std::this_thread::sleep_for(milliseconds(20));
            running.fetch_sub(1);
            twice.count_down();
        },
        At(kStart + 1), seconds(0));
    clock.Set(kStart + 1);
    queue.ClockChanged();
    twice.wait();
    EXPECT_EQ(overlaps, 0);
}

TEST(TimerQueueTest, DestructionWaitsForRunningCallbacksAndSkipsTheRest) {
    ManualClock clock{kStart};
    std::latch started(1);
    std::atomic<bool> finished = false;
    std::atomic<int> laterRuns = 0;
    std::thread releaser;
    {
        TimerQueue queue(clock, 1, 1);
        queue.Create(
            [&] {
                started.count_down();
                std::this_thread::sleep_for(milliseconds(50));
                finished = true;
            },
            At(kStart), seconds(0));
        // The first callback must have taken the only worker before the second timer is made, or
        // the second might run first.
        started.wait();
        // Waiting behind the running callback on the one worker the queue may have.
        queue.Create([&] { ++laterRuns; }, At(kStart), seconds(0));
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(laterRuns, 0);
}

TEST(TimerQueueTest, CallbacksThatBlockDoNotHoldUpTheTimersDueBesideThem) {
    constexpr int kDue = 6;
    ManualClock clock{kStart};
    // Up to six workers are allowed, just enough for six callbacks that all block at once.
    TimerQueue queue(clock, 1, kDue);
    std::mutex mutex;
    int started = 0;
    std::promise<void> allStarted;
    std::latch release(1);
    for (int i = 0; i < kDue; ++i) {
        queue.Create(
            [&] {
                {
                    std::lock_guard lock(mutex);
                    if (++started == kDue) allStarted.set_value();
                }
                release.wait();  // as a run waits for a busy window
            },
            At(kStart), seconds(0));
    }
    clock.Set(kStart);
    queue.ClockChanged();
    const auto ready = allStarted.get_future().wait_for(seconds(60));
    // Released before the check, so that the callbacks can end and the queue can be destroyed even
    // when the wait has timed out.
    release.count_down();
    EXPECT_EQ(ready, std::future_status::ready) << "a due timer waited for a blocked callback";
}

TEST(TimerQueueTest, OnTheSystemClockATimerFiresAtItsMomentAndNotBefore) {
    TimerQueue queue(CurrentClock());
    const WallTime due = queue.Now() + milliseconds(30);
    std::promise<WallTime> firedAt;
    std::promise<std::thread::id> timerThread;
    queue.Create([&] { firedAt.set_value(std::chrono::system_clock::now()); }, due, seconds(0));
    // Its deadline is five seconds past, so it is due at once; the thread id it reports must
    // differ from the caller's.
    queue.Create([&] { timerThread.set_value(std::this_thread::get_id()); }, due - seconds(5),
                 seconds(0), TimerQueue::RunOn::TimerThread);
    EXPECT_GE(firedAt.get_future().get(), due);
    EXPECT_NE(timerThread.get_future().get(), std::this_thread::get_id());
}

}  // namespace
