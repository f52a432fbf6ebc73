/*
 * Runs the task manager under a test clock, with a recording window and a recording launcher in
 * place of the real ones. Calls to the manager mostly go through OnWindow, which runs them on the
 * window thread and hands back the result, and the notices are expected on that same thread. Runs
 * happen on other threads, so a test moves the clock, waits until the expected number of notices
 * has arrived and then looks at launches and task state. Adding a task normally gives two notices,
 * one announcing it and one with the result of arming it, and the counts in the tests build on
 * that. Restart brings up the tasks again from the store, so task pointers from before it must not
 * be used.
 */
#include "runtime/CZTaskManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <random>

#include "runtime/ManagerTestSupport.h"
#include "scheduling/NextRunCodes.h"
#include "scheduling/TaskPlans.h"

namespace {

using Notices = std::vector<Notice>;

// 2026-12-15, a Tuesday in winter time.
const auto kMorning = [] { return LocalMoment(2026, 12, 15, 10, 0, 0); };

// The base SetUp runs first, then the clock is put at 10:00, before a test calls Init, so that the
// tasks are armed against a known time. Being a lambda, kMorning is worked out at that point and
// not during static initialisation.
class CZTaskManagerTest : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        m_clock.Set(kMorning());
    }

    // The notices of one kind about one task.
    std::vector<std::intptr_t> Reports(TaskMessage message, const CZTask* task) {
        // Gives the wParam values in order of arrival. The task pointer is compared but not
        // followed, so this also works for a task that the window has already dropped.
        std::vector<std::intptr_t> values;
        for (const auto& notice : m_window.Notices())
            if (notice.message == message && notice.task == task) values.push_back(notice.wParam);
        return values;
    }
    // The pointers still belong to the manager and come in list order; they go stale when a task
    // is removed or the manager restarts.
    std::vector<CZTask*> Collect() {
        return OnWindow([&] {
            std::vector<CZTask*> tasks;
            m_manager->CollectTasks(tasks);
            return tasks;
        });
    }
};

TEST_F(CZTaskManagerTest, InitLoadsAnnouncesAndArmsStoredTasksOnceAndTheWindowDropsExpiredOnes) {
    {
        // The inner block closes this store before Init opens the same file.
        CTaskStore store(StorePath());
        ASSERT_TRUE(store.CreateStore(StorePath()));
        store.InsertTask(*RelativeTask(Now() - 10, 60, 5));
        // Its runs were due 60, 120 and 180 seconds after it was set, the last of them 820 seconds
        // ago. The task above, set 10 seconds ago, still has its first run 50 seconds ahead.
        store.InsertTask(*RelativeTask(Now() - 1000, 60, 3));  // all three runs are past
    }
    // Before Init there is no list to give: the call fails and leaves the vector empty.
    std::vector<CZTask*> none;
    EXPECT_FALSE(m_manager->CollectTasks(none));
    EXPECT_TRUE(none.empty());

    ASSERT_TRUE(Init());
    const Notices notices = m_window.Notices();
    ASSERT_EQ(notices.size(), 4u);
    const TaskMessage expected[] = {TaskMessage::AddTask, TaskMessage::ExecuteTask,
                                    TaskMessage::AddTask, TaskMessage::ExecuteTask};
    for (std::size_t i = 0; i < notices.size(); ++i) {
        EXPECT_EQ(notices[i].message, expected[i]);
        EXPECT_EQ(notices[i].thread, m_windowThread.Id());
    }
    EXPECT_EQ(notices[1].wParam, NR_OK);
    EXPECT_EQ(notices[3].wParam, NR_EXPIRED);
    EXPECT_EQ(Collect(), std::vector<CZTask*>{notices[0].task});

    // A second Init succeeds without loading or announcing anything again.
    EXPECT_TRUE(Init());
    EXPECT_EQ(m_window.Count(), 4u);
    EXPECT_EQ(Collect().size(), 1u);
}

TEST_F(CZTaskManagerTest, ArmReportsEachResultCodeAndLeavesTheTaskAccordingly) {
    ASSERT_TRUE(Init());
    auto noKind = RelativeTask(Now(), 60, 3);
    // Overwriting the flags takes away TF_RELATIVE as well, so the task is neither relative nor
    // absolute.
    noKind->Flags = TF_COMMAND;
    // Two of its runs, 20 and 80 seconds from now, are still to come. It counts as expired because
    // its end, one second ago, has passed.
    auto ended = RelativeTask(Now() - 100, 60, 3);
    ended->Flags |= TF_HAS_END;
    ended->DTOverdue = CDateTime::FromTimeT(Now() - 1);
    struct Case {
        const char* name;
        std::unique_ptr<CZTask> task;
        std::intptr_t code;
        bool kept;
        bool armed;
    };
    // The tasks are built together before the first one is added. A dropped task's address
    // therefore cannot turn up again for a later case and mix up the reports, which are matched by
    // pointer.
    Case cases[] = {
        {"relative", RelativeTask(Now(), 60, 3), NR_OK, true, true},
        {"no kind", std::move(noKind), NR_NO_KIND, false, false},
        {"ended", std::move(ended), NR_EXPIRED, false, false},
        {"no hour left today", AbsoluteTask(Now(), "H==9", 0), NR_NOT_TODAY, true, false},
    };
    for (auto& c : cases) {
        CZTask* task = Add(std::move(c.task));
        EXPECT_EQ(Reports(TaskMessage::AddTask, task).size(), 1u) << c.name;
        EXPECT_EQ(Reports(TaskMessage::ExecuteTask, task), std::vector<std::intptr_t>{c.code})
            << c.name;
        EXPECT_EQ(OnWindow([&] { return m_manager->Contains(task); }), c.kept) << c.name;
        // A dropped task may no longer exist, so its state must not be read.
        if (!c.kept) continue;
        const CZTask state = Snapshot(task);
        EXPECT_EQ(state.Armed, c.armed ? 1 : 0) << c.name;
        EXPECT_EQ(state.Timer != kNoTimer, c.armed) << c.name;
        EXPECT_EQ(state.Manager, m_manager) << c.name;
        if (c.armed) {
            EXPECT_EQ(state.DTNext, CDateTime::FromTimeT(Now() + 60)) << c.name;
        }
    }
    // The armed task again: nothing changes and nothing is sent.
    const std::size_t before = m_window.Count();
    // The first notice announced the first case, the relative task, which is the one that is
    // armed.
    CZTask* armed = m_window.Notices()[0].task;
    EXPECT_TRUE(OnWindow([&] { return m_manager->Arm(armed); }));
    EXPECT_EQ(m_window.Count(), before);
    // The task with no run today stays listed, and is given once.
    EXPECT_EQ(Collect().size(), 2u);
}

TEST_F(CZTaskManagerTest, ATaskRunsItsCommandAtEachDueMomentUntilItsRunsAreUsedUp) {
    ASSERT_TRUE(Init());
    const std::time_t start = Now();
    CZTask* task = Add(RelativeTask(start, 60, 3));
    for (int run = 1; run <= 3; ++run) {
        // The clock moves one due moment at a time and the run's report is awaited before the next
        // move; a jump over several moments would not show that each run starts on time.
        MoveClockTo(start + 60 * run);
        ASSERT_TRUE(m_window.WaitForCount(2 + static_cast<std::size_t>(run)));
    }
    const auto launches = m_launcher->Launches();
    ASSERT_EQ(launches.size(), 3u);
    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(launches[run].file, "prog");
        EXPECT_EQ(launches[run].parameters, "a b");
        EXPECT_EQ(launches[run].at, start + 60 * (run + 1));
    }
    // One report comes from adding and one from each run. The third run leaves nothing to arm for,
    // so its report is NR_EXPIRED and the window drops the task.
    EXPECT_EQ(Reports(TaskMessage::ExecuteTask, task),
              (std::vector<std::intptr_t>{NR_OK, NR_OK, NR_OK, NR_EXPIRED}));
    for (const auto& notice : m_window.Notices()) EXPECT_EQ(notice.thread, m_windowThread.Id());
    EXPECT_EQ(OnWindow([&] { return m_manager->TaskCount(); }), 0u);
}

TEST_F(CZTaskManagerTest, ARunIsDueWhenTheWallClockShowsItsTimeAcrossADaylightSavingChange) {
    // Winter time ends in the night to 2026-03-29: a day later on the clock is 23 hours away.
    const std::time_t set = LocalMoment(2026, 3, 28, 12);
    m_clock.Set(set);
    ASSERT_TRUE(Init());
    // The span is added on the wall clock: 86400 seconds after noon on the 28th is noon on the
    // 29th, although just 23 hours pass in between.
    CZTask* task = Add(RelativeTask(set, 86400, 5));
    EXPECT_EQ(Snapshot(task).DTNext, CDateTime::FromParts(2026, 3, 29, 12));
    // One second early nothing may run. A run made here would show in the start time checked
    // below.
    MoveClockTo(set + 23 * 3600 - 1);
    MoveClockTo(set + 23 * 3600);
    ASSERT_TRUE(m_window.WaitForCount(3));
    ASSERT_EQ(m_launcher->Launches().size(), 1u);
    EXPECT_EQ(m_launcher->Launches()[0].at, LocalMoment(2026, 3, 29, 12));
}

// Covers the two kinds of pause. Zero seconds pauses until the task is armed on request, with
// wParam 0 and no timer; a positive number sends wParam 1 and keeps a timer that ends the pause.
// In both cases the task counts as not armed meanwhile.
TEST_F(CZTaskManagerTest, PauseStopsARunAndResumesByItselfOrOnRequest) {
    ASSERT_TRUE(Init());
    const std::time_t start = Now();
    // At 10:00 the 09:00 run is past, so this task is listed but not armed, and pausing it sends
    // no notice.
    CZTask* idle = Add(AbsoluteTask(start, "H==9", 0));
    CZTask* manual = Add(RelativeTask(start, 60, 5));
    CZTask* automatic = Add(RelativeTask(start, 100, 5));
    const std::size_t before = m_window.Count();

    OnWindow([&] {
        m_manager->PauseTask(30, idle);  // not armed: nothing happens
        m_manager->PauseTask(0, manual);
        m_manager->PauseTask(30, automatic);
        return 0;
    });
    EXPECT_EQ(m_window.Count(), before + 2);
    EXPECT_EQ(Reports(TaskMessage::PauseTask, manual), std::vector<std::intptr_t>{0});
    EXPECT_EQ(Reports(TaskMessage::PauseTask, automatic), std::vector<std::intptr_t>{1});
    EXPECT_EQ(Snapshot(manual).Timer, kNoTimer);
    EXPECT_EQ(Snapshot(automatic).Armed, 0);
    EXPECT_NE(Snapshot(automatic).Timer, kNoTimer);

    // The automatic pause ends: the task is armed for its next regular run, not run.
    MoveClockTo(start + 30);
    ASSERT_TRUE(m_window.WaitForCount(before + 3));
    EXPECT_EQ(Reports(TaskMessage::ExecuteTask, automatic),
              (std::vector<std::intptr_t>{NR_OK, NR_OK}));
    EXPECT_EQ(Snapshot(automatic).DTNext, CDateTime::FromTimeT(start + 100));
    EXPECT_EQ(Snapshot(automatic).Armed, 1);

    // The manual pause outlasts the due moment; arming on request resumes it.
    MoveClockTo(start + 61);
    EXPECT_TRUE(OnWindow([&] { return m_manager->Arm(manual); }));
    // The run due at start + 60 fell into the pause and is not made up for; the next one in the
    // regular rhythm is at start + 120.
    EXPECT_EQ(Snapshot(manual).DTNext, CDateTime::FromTimeT(start + 120));
    EXPECT_TRUE(m_launcher->Launches().empty());
}

// The window's answer to the arm report removes the task while AddTask is still running, so
// AddTask must not go on to use it or report success. The store failure stays None, which tells
// this case from a failed write, and the restart shows that no row was left behind.
TEST_F(CZTaskManagerTest, AddingATaskThatTheWindowRemovesAsItIsArmedReportsFailure) {
    ASSERT_TRUE(Init());
    // Its end comes before its first run: the arm report is "expired", and the window drops it.
    auto task = RelativeTask(Now(), 60, 5);
    task->Flags |= TF_HAS_END;
    task->DTOverdue = CDateTime::FromTimeT(Now() + 10);
    EXPECT_FALSE(OnWindow([&] { return m_manager->AddTask(std::move(task), true); }));
    EXPECT_EQ(m_manager->LastStoreFailure(), StoreFailure::None);
    EXPECT_EQ(OnWindow([&] { return m_manager->TaskCount(); }), 0u);
    ASSERT_TRUE(Restart());
    EXPECT_TRUE(Collect().empty());
}

TEST_F(CZTaskManagerTest, AddingTwiceChangesNothingAndRemovingDeletesThatTasksOwnRow) {
    ASSERT_TRUE(Init());
    // Made in the same second, as a script of tockwellctl add easily does: one DTSet for all.
    const std::time_t set = Now();
    CZTask* first = Add(RelativeTask(set, 60, 5, TF_COMMAND, "first"), true);
    CZTask* second = Add(RelativeTask(set, 60, 5, TF_COMMAND, "second"), true);
    Add(RelativeTask(set, 60, 5, TF_COMMAND, "third"), true);
    const std::size_t before = m_window.Count();
    // This makes a second owner for a task the manager already holds. AddTask has to let go of it
    // without deleting it, or the task would be freed twice.
    EXPECT_TRUE(OnWindow([&] { return m_manager->AddTask(std::unique_ptr<CZTask>(first), true); }));
    EXPECT_EQ(m_window.Count(), before);

    OnWindow([&] {
        // The middle one of three tasks with the same DTSet goes, so a removal that went by time
        // would take its neighbours too.
        m_manager->RemoveTask(second);
        return 0;
    });
    EXPECT_EQ(OnWindow([&] { return m_manager->TaskCount(); }), 2u);
    // After a restart the tasks come back with their rows, and removing one still hits its own.
    ASSERT_TRUE(Restart());
    std::vector<std::string> commands;
    for (CZTask* task : Collect()) commands.push_back(task->CMD);
    EXPECT_EQ(commands, (std::vector<std::string>{"first", "third"}));
    // Collected anew, since the pointers from before the restart are stale.
    CZTask* third = Collect()[1];
    OnWindow([&] {
        m_manager->RemoveTask(third);
        return 0;
    });
    ASSERT_TRUE(Restart());
    ASSERT_EQ(Collect().size(), 1u);
    EXPECT_EQ(Collect()[0]->CMD, "first");
}

TEST_F(CZTaskManagerTest, RemovingASelectionIsAllOrNothingInMemoryAndInTheStore) {
    {
        CTaskStore store(StorePath());
        ASSERT_TRUE(store.CreateStore(StorePath()));
        for (const char* command : {"a", "b", "kept", "c"})
            ASSERT_TRUE(store.InsertTask(*RelativeTask(Now(), 60, 5, TF_COMMAND, command)));
    }
    // OLD is the row about to be deleted, as in an SQLite trigger; deleting the "kept" row is made
    // to fail while other rows can go.
    RefuseDeletingWhere(StorePath(), "OLD.CMD = 'kept'");
    ASSERT_TRUE(Init());
    const std::vector<CZTask*> tasks = Collect();
    ASSERT_EQ(tasks.size(), 4u);

    // The refused row comes third: the two deleted before it must come back.
    EXPECT_FALSE(OnWindow([&] { return m_manager->RemoveTasks({tasks[0], tasks[1], tasks[2]}); }));
    EXPECT_EQ(OnWindow([&] { return m_manager->LastStoreFailure(); }), StoreFailure::WriteFailed);
    // The same pointers in the same order: a refused removal leaves the list as it was, and the
    // tasks stay armed.
    EXPECT_EQ(Collect(), tasks);
    for (const CZTask* task : tasks) EXPECT_EQ(Snapshot(task).Armed, 1) << task->CMD;
    ASSERT_TRUE(Restart());
    ASSERT_EQ(Collect().size(), 4u);

    const std::vector<CZTask*> loaded = Collect();
    // Given in the reverse of list order and without the refused row, so this removal goes
    // through.
    EXPECT_TRUE(OnWindow([&] { return m_manager->RemoveTasks({loaded[3], loaded[0]}); }));
    ASSERT_TRUE(Restart());
    std::vector<std::string> commands;
    for (CZTask* task : Collect()) commands.push_back(task->CMD);
    EXPECT_EQ(commands, (std::vector<std::string>{"b", "kept"}));
}

// Random selections, with tasks given twice and one that is not ours: exactly the rest stays,
// in order, in the list and in the store.
TEST_F(CZTaskManagerTest, RemovingRandomSelectionsLeavesExactlyTheRest) {
    ASSERT_TRUE(Init());
    // A fixed seed makes the generator give the same numbers in each run.
    std::mt19937 random(20);
    std::vector<std::string> expected;
    for (int i = 0; i < 60; ++i) {
        // The numbers serve as unique names, so erasing a command from the expected list takes out
        // exactly one task. The clock stands still in this test, so no task can disappear by
        // expiring.
        Add(RelativeTask(Now(), 60 + i, 5, TF_COMMAND, std::to_string(i)), true);
        expected.push_back(std::to_string(i));
    }
    // A copy on the test's stack that was never added. It is in each selection, and the removal
    // must pass over it and still succeed.
    CZTask stranger = *RelativeTask(Now(), 60, 5);
    for (int round = 0; round < 4; ++round) {
        std::vector<CZTask*> selection{&stranger};
        // Each round starts from fresh pointers, because the restart at the end of the last one
        // replaced the tasks.
        for (CZTask* task : Collect()) {
            if (random() % 3 != 0) continue;
            selection.push_back(task);
            // Some of the chosen tasks are listed twice; the second mention must not touch a task
            // that is already gone.
            if (random() % 5 == 0) selection.push_back(task);
            std::erase(expected, task->CMD);
        }
        std::shuffle(selection.begin(), selection.end(), random);
        ASSERT_TRUE(OnWindow([&] { return m_manager->RemoveTasks(selection); }));
        // After the restart the list comes from the store, so the comparison below is about the
        // rows that were left.
        ASSERT_TRUE(Restart());
        std::vector<std::string> commands;
        for (CZTask* task : Collect()) commands.push_back(task->CMD);
        ASSERT_EQ(commands, expected) << "round " << round;
    }
}

TEST_F(CZTaskManagerTest, TheMonthPlanListsTheRunDaysOfCardTasksOnly) {
    ASSERT_TRUE(Init());
    CZTask* card = Add(AbsoluteTask(Now(), "H==9", 30, TF_CARD));
    Add(AbsoluteTask(Now(), "H==9", 30, TF_COMMAND));
    CZTaskManager::MonthPlanMap plan;
    // The tasks were made in December, so November has no run days: the result is false and the
    // map stays empty.
    EXPECT_FALSE(OnWindow([&] { return m_manager->MonthPlan(plan, 2026, 11); }));
    EXPECT_TRUE(plan.empty());

    ASSERT_TRUE(OnWindow([&] { return m_manager->MonthPlan(plan, 2026, 12); }));
    // Today's 09:30 is past: the 16th to the 31st.
    ASSERT_EQ(plan.size(), 16u);
    DateKey day = MakeDateKey(2026, 12, 16);
    for (const auto& [key, task] : plan) {
        // Walking the plan with a counter shows that there is no gap and no day given twice from
        // the 16th to the 31st.
        EXPECT_EQ(key, day++);
        EXPECT_EQ(task, card);
    }

    // Each day lists the card tasks that run on it in the order they were added, as each
    // task's own month plan gives the days.
    CZTask* evenDays = Add(AbsoluteTask(Now(), "D%2==0&H==20", 0, TF_CARD));
    CZTask* lunar = Add(AbsoluteTask(Now(), "d<=3|d>=28", 45, TF_CARD));
    CZTaskManager::MonthPlanMap expected;
    // The loop goes by task in the order of adding, so entries for a day that several tasks share
    // are put in that order. The command task is left out because it has no card.
    for (CZTask* task : {card, evenDays, lunar}) {
        CZTask copy = m_manager->Snapshot(task);
        std::vector<CDateTime> runs;
        // PlanMonth takes the month first and then the year, while MonthPlan takes the year first.
        // It works on a snapshot, so the manager's own task is not touched.
        ASSERT_TRUE(PlanMonth(1, 2027, copy, runs));
        for (const CDateTime& run : runs) {
            const CDateTime::Parts parts = *run.GetParts();
            expected.emplace(MakeDateKey(parts.year, parts.month, parts.day), task);
        }
    }
    // The map still holds December, which would spoil the comparison.
    plan.clear();
    ASSERT_TRUE(OnWindow([&] { return m_manager->MonthPlan(plan, 2027, 1); }));
    EXPECT_EQ(plan, expected);
}

TEST_F(CZTaskManagerTest, ATaskWithNoRunLeftTodayIsArmedAgainAfterEachMidnight) {
    ASSERT_TRUE(Init());
    CZTask* task = Add(AbsoluteTask(Now(), "H==9", 0));
    EXPECT_EQ(Reports(TaskMessage::ExecuteTask, task), std::vector<std::intptr_t>{NR_NOT_TODAY});

    // The last second of the day must not arm the task yet; the notice awaited below belongs to
    // the step to midnight.
    MoveClockTo(LocalMoment(2026, 12, 15, 23, 59, 59));
    MoveClockTo(LocalMoment(2026, 12, 16, 0, 0, 0));
    ASSERT_TRUE(m_window.WaitForCount(3));
    EXPECT_EQ(Snapshot(task).DTNext, CDateTime::FromParts(2026, 12, 16, 9, 0, 0));

    MoveClockTo(LocalMoment(2026, 12, 16, 9, 0, 0));
    // The 09:00 run is reported with NR_NOT_TODAY, as nothing is left that day, and the task waits
    // for the next midnight.
    ASSERT_TRUE(m_window.WaitForCount(4));
    ASSERT_EQ(m_launcher->Launches().size(), 1u);
    EXPECT_EQ(m_launcher->Launches()[0].at, LocalMoment(2026, 12, 16, 9));

    MoveClockTo(LocalMoment(2026, 12, 17, 0, 0, 0));
    ASSERT_TRUE(m_window.WaitForCount(5));
    EXPECT_EQ(Reports(TaskMessage::ExecuteTask, task),
              (std::vector<std::intptr_t>{NR_NOT_TODAY, NR_OK, NR_NOT_TODAY, NR_OK}));
    EXPECT_EQ(Snapshot(task).DTNext, CDateTime::FromParts(2026, 12, 17, 9, 0, 0));
    for (const auto& notice : m_window.Notices()) EXPECT_EQ(notice.thread, m_windowThread.Id());
}

TEST_F(CZTaskManagerTest, ARunAsksForCardsAndReportsACommandThatCannotStart) {
    ASSERT_TRUE(Init());
    m_launcher->failWith = "找不到该程序或文件";
    const std::time_t start = Now();
    CZTask* everyRun = Add(RelativeTask(start, 60, 5, TF_COMMAND | TF_CARD, "nothing here"));
    CZTask* firstOnly = Add(RelativeTask(start, 60, 5, TF_CARD | TF_ONE_CARD));
    MoveClockTo(start + 60);
    // Adding gave four notices. The first round brings three for everyRun (the failure, the card,
    // armed again) and two for firstOnly (the card, armed again), which makes nine.
    ASSERT_TRUE(m_window.WaitForCount(9));
    MoveClockTo(start + 120);
    // In the second round firstOnly no longer asks for a card, so four more notices come and not
    // five.
    ASSERT_TRUE(m_window.WaitForCount(13));

    EXPECT_EQ(Reports(TaskMessage::CreateCard, everyRun).size(), 2u);
    EXPECT_EQ(Reports(TaskMessage::CreateCard, firstOnly).size(), 1u);
    int failures = 0;
    for (const auto& notice : m_window.Notices()) {
        // A wParam of -1 marks the report of a failed start; its text is the command and the
        // reason with a bar between them.
        if (notice.wParam != -1) continue;
        ++failures;
        EXPECT_EQ(notice.text, "nothing here|找不到该程序或文件");
    }
    EXPECT_EQ(failures, 2);
    // The failing command stays scheduled.
    EXPECT_EQ(Reports(TaskMessage::ExecuteTask, everyRun),
              (std::vector<std::intptr_t>{NR_OK, NR_OK, NR_OK}));
}

TEST_F(CZTaskManagerTest, ATryOutRunsTheCommandOfATaskWeDoNotOwnAndTellsItsOwnWindow) {
    ASSERT_TRUE(Init());
    RecordingWindow dialog(m_manager);
    CZTask trial;
    trial.Flags = TF_COMMAND;
    trial.CMD = " https://example.com/周报 ";
    m_launcher->failWith = "找不到打开它的程序 xdg-open";
    // Execute returns true although the command cannot start. The failure goes to the dialog
    // passed in, and the main window hears nothing.
    EXPECT_TRUE(OnWindow([&] { return m_manager->Execute(&trial, &dialog); }));

    ASSERT_EQ(m_launcher->Launches().size(), 1u);
    // The blanks around the command are trimmed for the launcher, while the failure text quotes
    // the command as it was typed.
    EXPECT_EQ(m_launcher->Launches()[0].file, "https://example.com/周报");
    EXPECT_EQ(m_launcher->Launches()[0].parameters, std::nullopt);
    ASSERT_EQ(dialog.Count(), 1u);
    EXPECT_EQ(dialog.Notices()[0].text, " https://example.com/周报 |找不到打开它的程序 xdg-open");
    EXPECT_EQ(m_window.Count(), 0u);
}

TEST_F(CZTaskManagerTest, ANotificationAboutATaskRemovedMeanwhileIsDropped) {
    ASSERT_TRUE(Init());
    const std::time_t start = Now();
    CZTask* task = Add(RelativeTask(start, 60, 5));
    const std::size_t before = m_window.Count();
    const int posts = m_posts;

    // The window is busy; the run's report queues up behind; then the user removes the task.
    std::latch release(1);
    // The window thread stays blocked until the latch is released. Nothing before count_down may
    // use OnWindow, which would wait for this thread forever.
    m_windowThread.Post([&] {
        release.wait();
        m_manager->RemoveTask(task);
    });
    MoveClockTo(start + 60);
    // One post more than before the clock moved means that the run's report is already queued when
    // the removal begins.
    ASSERT_TRUE(WaitForPosts(posts + 1));
    release.count_down();
    // An empty call goes through the same queue, so when it returns the removal and the report
    // behind it have been dealt with.
    OnWindow([] { return 0; });

    // The command did start; just the report about it is dropped, because its task is gone by the
    // time it is delivered.
    EXPECT_EQ(m_launcher->Launches().size(), 1u);
    EXPECT_EQ(m_window.Count(), before);
    EXPECT_EQ(OnWindow([&] { return m_manager->TaskCount(); }), 0u);
}

// A run with a card waits for the window to show it, while here the window thread is busy
// destroying the manager. The destructor has to release those waits; if it merely waited for the
// callbacks to finish, the two sides would block each other for good.
TEST_F(CZTaskManagerTest, DestroyingTheManagerReleasesACallbackBlockedInANotification) {
    ASSERT_TRUE(Init());
    const std::time_t start = Now();
    for (int i = 0; i < 8; ++i) Add(RelativeTask(start, 60, 5, TF_CARD));
    const std::size_t before = m_window.Count();
    const int posts = m_posts;

    std::latch clockMoved(1);
    m_windowThread.Post([&] {
        // Runs on the window thread while the workers wait for it.
        clockMoved.wait();
        EXPECT_TRUE(WaitForPosts(posts + 1));
        m_owned.reset();
    });
    MoveClockTo(start + 60);
    // Released after MoveClockTo has returned, so the manager still exists while the clock is
    // being moved.
    clockMoved.count_down();
    // Waits until the manager is gone, which also keeps the latch on this stack alive for as long
    // as the window thread uses it.
    OnWindow([] { return 0; });
    // The object was destroyed through m_owned, so the plain pointer is cleared as well.
    m_manager = nullptr;
    EXPECT_EQ(m_window.Count(), before);
}

}  // namespace
