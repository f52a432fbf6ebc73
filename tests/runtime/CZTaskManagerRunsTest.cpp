// The runs a task makes over time: runs at midnight, a run made late, a run in progress when
// the user pauses or removes the task, and the moments around the day timer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <mutex>
#include <thread>

#include "runtime/CZTaskManager.h"
#include "runtime/ManagerTestSupport.h"
#include "scheduling/NextRunCodes.h"

namespace {

using Notices = std::vector<Notice>;

class CZTaskManagerRunsTest : public ManagerFixture {
protected:
    // The moments at which the command `file` was started.
    std::vector<std::time_t> LaunchesOf(const std::string& file) {
        std::vector<std::time_t> moments;
        for (const auto& launch : m_launcher->Launches())
            if (launch.file == file) moments.push_back(launch.at);
        return moments;
    }
};

std::unique_ptr<CZTask> WithCommand(std::unique_ptr<CZTask> task, std::string command) {
    task->CMD = std::move(command);
    return task;
}

TEST_F(CZTaskManagerRunsTest, RunsAtMidnightHappenOnEveryDayAndNoRunIsMadeTwice) {
    m_clock.Set(LocalMoment(2026, 12, 15, 22, 30));
    ASSERT_TRUE(Init());
    Add(WithCommand(AbsoluteTask(Now(), "H==0", 0), "midnight"));
    Add(WithCommand(AbsoluteTask(Now(), "H>=0", 0), "hourly"));
    // Two announcements, and the first arm reports.
    std::size_t notices = 4;
    ASSERT_TRUE(m_window.WaitForCount(notices));

    // Every hour from 23:00 to the midnight after next; the last midnight comes three seconds
    // late for the day timer, as after a busy moment or a sleep.
    std::vector<std::time_t> hours;
    for (int i = 0; i <= 25; ++i) hours.push_back(LocalMoment(2026, 12, 15, 23) + i * 3600);
    hours.back() += 3;
    for (std::size_t i = 0; i < hours.size(); ++i) {
        MoveClockTo(hours[i]);
        // Each run is reported re-armed; at midnight both tasks are first armed for their run.
        const bool midnight = i == 1 || i == 25;
        notices += midnight ? 4 : 1;
        ASSERT_TRUE(m_window.WaitForCount(notices))
            << CDateTime::FromTimeT(hours[i]).ToText("%F %T");
    }
    EXPECT_EQ(LaunchesOf("midnight"), (std::vector<std::time_t>{LocalMoment(2026, 12, 16, 0),
                                                                LocalMoment(2026, 12, 17, 0) + 3}));
    EXPECT_EQ(LaunchesOf("hourly"), hours);
    EXPECT_EQ(m_window.Count(), notices);
}

TEST_F(CZTaskManagerRunsTest, AOneCardTaskShowsItsCardForItsFirstRunEvenWhenThatRunIsLate) {
    m_clock.Set(LocalMoment(2026, 12, 15, 10));
    ASSERT_TRUE(Init());
    const std::time_t start = Now();
    CZTask* task = Add(RelativeTask(start, 60, 5, TF_CARD | TF_ONE_CARD));
    // The machine slept through the first run: it is made half a minute late.
    MoveClockTo(start + 90);
    ASSERT_TRUE(m_window.WaitForCount(4));  // announced, armed, the card, armed again
    MoveClockTo(start + 120);
    ASSERT_TRUE(m_window.WaitForCount(5));
    std::vector<TaskMessage> messages;
    for (const auto& notice : m_window.Notices())
        if (notice.task == task) messages.push_back(notice.message);
    EXPECT_EQ(messages, (std::vector<TaskMessage>{TaskMessage::AddTask, TaskMessage::ExecuteTask,
                                                  TaskMessage::CreateCard, TaskMessage::ExecuteTask,
                                                  TaskMessage::ExecuteTask}));
}

TEST_F(CZTaskManagerRunsTest, APauseOrARemovalWhileARunWaitsOnTheWindowStands) {
    m_clock.Set(LocalMoment(2026, 12, 15, 10));
    ASSERT_TRUE(Init());
    enum class Action { PauseUntilResumed, PauseThirtySeconds, Remove };
    for (const Action action :
         {Action::PauseUntilResumed, Action::PauseThirtySeconds, Action::Remove}) {
        SCOPED_TRACE(static_cast<int>(action));
        const std::time_t set = Now();
        CZTask* task = Add(RelativeTask(set, 60, 5, TF_CARD));
        // The user acts while the run waits for the window to show its card.
        m_window.onMessage = [&](TaskMessage message, std::intptr_t, CZTask* about) {
            if (message != TaskMessage::CreateCard || about != task) return;
            if (action == Action::Remove)
                m_manager->RemoveTask(task);
            else
                m_manager->PauseTask(action == Action::PauseThirtySeconds ? 30 : 0, task);
        };
        const std::size_t before = m_window.Count();
        MoveClockTo(set + 60);
        ASSERT_TRUE(m_window.WaitForCount(before + (action == Action::Remove ? 1 : 2)));
        OnWindow([] { return 0; });  // whatever the run still sends has arrived
        m_window.onMessage = nullptr;
        const Notices all = m_window.Notices();
        const Notices after(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        if (action == Action::Remove) {
            // The card is asked for; nothing about the task comes after its removal.
            ASSERT_EQ(after.size(), 1u);
            EXPECT_EQ(OnWindow([&] { return m_manager->Contains(task); }), false);
            continue;
        }
        // The card and the pause notice; no report of the task armed again.
        ASSERT_EQ(after.size(), 2u);
        EXPECT_EQ(after[1].message, TaskMessage::PauseTask);
        EXPECT_EQ(after[1].wParam, action == Action::PauseThirtySeconds ? 1 : 0);
        const CZTask state = Snapshot(task);
        EXPECT_EQ(state.Armed, 0);
        EXPECT_EQ(state.Timer != kNoTimer, action == Action::PauseThirtySeconds);
        if (action == Action::PauseThirtySeconds) {
            // The pause ends by itself: armed for the next regular run, not run.
            MoveClockTo(set + 90);
            ASSERT_TRUE(m_window.WaitForCount(before + 3));
            EXPECT_EQ(m_window.Notices().back().message, TaskMessage::ExecuteTask);
            EXPECT_EQ(Snapshot(task).DTNext, CDateTime::FromTimeT(set + 120));
        }
        OnWindow([&] {
            m_manager->RemoveTask(task);
            return 0;
        });
    }
}

// New York: the clocks go from 02:00 to 03:00 on 2026-03-08, and from 02:00 back to 01:00 on
// 2026-11-01.
class CZTaskManagerDaylightSavingTest : public CZTaskManagerRunsTest {
protected:
    LocalTimeZone m_newYork{"America/New_York"};
};

TEST_F(CZTaskManagerDaylightSavingTest, ARunInTheSkippedHourHappensAfterTheChangeAndOnlyOnce) {
    m_clock.Set(LocalMoment(2026, 3, 8, 1, 0));
    ASSERT_TRUE(Init());
    CZTask* task = Add(AbsoluteTask(Now(), "H>=0", 30));
    const std::time_t halfPastOne = LocalMoment(2026, 3, 8, 1, 30);
    MoveClockTo(halfPastOne);
    ASSERT_TRUE(m_window.WaitForCount(3));
    // 02:30 does not occur: its run is the one at 03:30, an hour later, and is shown so.
    EXPECT_EQ(Snapshot(task).DTNext, CDateTime::FromParts(2026, 3, 8, 3, 30));
    MoveClockTo(halfPastOne + 3600);
    ASSERT_TRUE(m_window.WaitForCount(4));
    EXPECT_EQ(Snapshot(task).DTNext, CDateTime::FromParts(2026, 3, 8, 4, 30));
    EXPECT_EQ(LaunchesOf("prog"), (std::vector<std::time_t>{halfPastOne, halfPastOne + 3600}));
}

TEST_F(CZTaskManagerDaylightSavingTest, ARunInTheRepeatedHourHappensOnce) {
    const std::time_t midnight = LocalMoment(2026, 11, 1, 0, 0);
    m_clock.Set(midnight);
    ASSERT_TRUE(Init());
    CZTask* task = Add(AbsoluteTask(Now(), "H>=0", 30));
    // 00:30 and 01:30 summer time, 01:30 winter time (an hour later), 02:30 winter time.
    const std::time_t halfHours[] = {midnight + 1800, midnight + 5400, midnight + 9000,
                                     midnight + 12600};
    std::size_t notices = 2;
    for (const std::time_t moment : halfHours) {
        MoveClockTo(moment);
        if (moment == halfHours[2]) {
            // Nothing is due: the task waits for 02:30.
            EXPECT_EQ(Snapshot(task).DTNext, CDateTime::FromParts(2026, 11, 1, 2, 30));
            continue;
        }
        ASSERT_TRUE(m_window.WaitForCount(++notices));
    }
    EXPECT_EQ(LaunchesOf("prog"),
              (std::vector<std::time_t>{halfHours[0], halfHours[1], halfHours[3]}));
}

// A test clock that runs a step of the test inside one reading of the clock, in the middle of
// whatever the reading thread is doing; the reading still gives the time from before the step.
class HookedClock final : public Clock {
public:
    using Hook = std::function<void()>;
    using ThreadTest = std::function<bool(std::thread::id)>;

    explicit HookedClock(std::time_t start) : m_now(start) {}
    std::time_t Now() const override {
        const std::time_t now = m_now.load();
        Hook hook;
        {
            std::lock_guard lock(m_mutex);
            if (m_hook && m_onThread(std::this_thread::get_id())) hook = std::exchange(m_hook, {});
        }
        if (hook) hook();
        return now;
    }
    void Set(std::time_t now) { m_now.store(now); }
    // Runs the hook once, in the next reading made on a thread that passes the test.
    void HookNextReading(ThreadTest onThread, Hook hook) {
        std::lock_guard lock(m_mutex);
        m_onThread = std::move(onThread);
        m_hook = std::move(hook);
    }

private:
    std::atomic<std::time_t> m_now;
    mutable std::mutex m_mutex;
    mutable ThreadTest m_onThread;
    mutable Hook m_hook;
};

// The manager's queue reads a hooked clock.
class CZTaskManagerClockTest : public CZTaskManagerRunsTest {
protected:
    HookedClock m_hooked{LocalMoment(2026, 12, 15, 23, 59, 59)};
    ScopedClock m_useHooked{m_hooked};
};

TEST_F(CZTaskManagerClockTest, ATaskFindingNoRunLeftJustBeforeMidnightIsArmedAgainAtMidnight) {
    ASSERT_TRUE(Init());
    const std::time_t set = LocalMoment(2026, 12, 15, 23);
    CZTask* waiting = Add(AbsoluteTask(set, "H==9", 0));
    // While the next task is being armed at 23:59:59 the clock reaches midnight and the day
    // timer fires. The pause gives it the time to get ahead of the arm: with the arm and the
    // midnight re-arm kept in order it cannot, and the pause only lets a fault show.
    m_hooked.HookNextReading([&](std::thread::id id) { return id == m_windowThread.Id(); },
                             [&] {
                                 m_hooked.Set(LocalMoment(2026, 12, 16, 0));
                                 m_manager->ClockChanged();
                                 std::this_thread::sleep_for(std::chrono::milliseconds(300));
                             });
    CZTask* late = Add(AbsoluteTask(set, "H==9", 0));
    // Both had no run left on the 15th; both are armed for 09:00 on the 16th.
    ASSERT_TRUE(m_window.WaitForCount(6));
    EXPECT_EQ(Snapshot(waiting).DTNext, CDateTime::FromParts(2026, 12, 16, 9));
    EXPECT_EQ(Snapshot(late).DTNext, CDateTime::FromParts(2026, 12, 16, 9));
}

TEST_F(CZTaskManagerClockTest, QuittingWhileTheDayTimerFiresWaitsForItBeforeTheQueueGoes) {
    ASSERT_TRUE(Init());
    const std::thread::id testThread = std::this_thread::get_id();
    std::latch inTimerThread(1);
    std::atomic<bool> quitting = false;
    m_hooked.Set(LocalMoment(2026, 12, 16, 0));
    // The timer thread finds the day timer due and is held there until the quit has begun.
    m_hooked.HookNextReading(
        [&](std::thread::id id) { return id != m_windowThread.Id() && id != testThread; },
        [&] {
            inTimerThread.count_down();
            while (!quitting) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        });
    m_manager->ClockChanged();
    inTimerThread.wait();
    OnWindow([&] {
        quitting = true;
        m_owned.reset();
        return 0;
    });
    m_manager = nullptr;
}

}  // namespace
