// The runs a task makes over time: runs at midnight, a run made late, a run in progress when
// the user pauses or removes the task, and the moments around the day timer.
#include <gtest/gtest.h>

#include "runtime/CZTaskManager.h"
#include "runtime/ManagerTestSupport.h"
#include "scheduling/NextRunCodes.h"

namespace {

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

}  // namespace
