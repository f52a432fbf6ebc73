// Many tasks firing every two seconds of a fast-running clock while the window thread adds,
// removes, pauses, resumes and re-arms them at random, then the manager is destroyed with
// callbacks in flight. The sanitizer builds run it too: a race, a use after free, a leak or a
// deadlock fails it there.
#include <gtest/gtest.h>

#include <latch>
#include <map>
#include <random>

#include "runtime/ManagerTestSupport.h"

namespace {

constexpr int kSteadyTasks = 200;
constexpr int kSeconds = 40;

class CZTaskManagerStressTest : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        m_clock.Set(LocalMoment(2026, 12, 15, 10));
        // Each notice reads its task, so one about a freed task would be caught.
        m_window.onMessage = [this](TaskMessage message, std::intptr_t, CZTask* task) {
            std::lock_guard lock(m_countMutex);
            if (message == TaskMessage::CreateCard) ++m_cards[task->CMD];
            if (message == TaskMessage::ExecuteTask) ++m_reports[task->CMD];
        };
    }

    std::unique_ptr<CZTask> NewTask() {
        return RelativeTask(Now(), 2, 1'000'000, TF_COMMAND | TF_CARD,
                            "t" + std::to_string(m_nextId++));
    }

    // One random user command on the window thread. Steady tasks are never removed.
    void RandomCommand(std::mt19937& random, std::vector<CZTask*>& steady,
                       std::vector<CZTask*>& passing) {
        auto pick = [&](std::vector<CZTask*>& tasks) {
            return tasks[std::uniform_int_distribution<std::size_t>(0, tasks.size() - 1)(random)];
        };
        std::vector<CZTask*>& some = passing.empty() || random() % 2 ? steady : passing;
        switch (random() % 6) {
            case 0:
                OnWindow([&, task = pick(some), seconds = int(random() % 4)] {
                    m_manager->PauseTask(seconds, task);
                    return 0;
                });
                break;
            case 1:
                OnWindow([&, task = pick(some)] { return m_manager->Arm(task); });
                break;
            case 2:
                passing.push_back(Add(NewTask()));
                break;
            case 3:
                if (!passing.empty()) {
                    const auto at = passing.begin() + random() % passing.size();
                    OnWindow([&, task = *at] {
                        m_manager->RemoveTask(task);
                        return 0;
                    });
                    passing.erase(at);
                }
                break;
            case 4:
                OnWindow([&] {
                    CZTaskManager::MonthPlanMap plan;
                    return m_manager->MonthPlan(plan, 2026, 12);
                });
                break;
            default:
                OnWindow([&, task = pick(some)] { return m_manager->Snapshot(task).Armed; });
                break;
        }
    }

    std::mutex m_countMutex;
    std::map<std::string, int> m_cards;
    std::map<std::string, int> m_reports;
    int m_nextId = 0;
};

TEST_F(CZTaskManagerStressTest, EveryRunIsReportedOnceWhileTheUserChangesTasksAtRandom) {
    ASSERT_TRUE(Init());
    std::vector<CZTask*> steady;
    std::vector<CZTask*> passing;
    for (int i = 0; i < kSteadyTasks; ++i) steady.push_back(Add(NewTask()));

    std::atomic<bool> running = true;
    std::thread user([&] {
        std::mt19937 random(20261215);
        while (running) RandomCommand(random, steady, passing);
    });
    for (int second = 0; second < kSeconds; ++second) {
        MoveClockTo(Now() + 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    running = false;
    user.join();

    // The clock stands still now. Once every steady task is armed for a run still to come,
    // none can run again, and every run must have been reported.
    OnWindow([&] {
        for (CZTask* task : steady) m_manager->Arm(task);
        return 0;
    });
    std::map<std::string, int> launches;
    auto settled = [&] {
        const bool waiting = OnWindow([&] {
            for (CZTask* task : steady) {
                const CZTask state = m_manager->Snapshot(task);
                if (state.Armed != 1 || state.DTNext <= CDateTime::Now()) return false;
            }
            return true;
        });
        launches.clear();
        for (const auto& launch : m_launcher->Launches()) ++launches[launch.file];
        std::lock_guard lock(m_countMutex);
        for (CZTask* task : steady) {
            const std::string& id = task->CMD;
            if (m_cards[id] != launches[id] || m_reports[id] < launches[id]) return false;
        }
        return waiting;
    };
    for (int i = 0; i < 2000 && !settled(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(settled());
    int runs = 0;
    for (const auto& [id, count] : launches) runs += count;
    EXPECT_GT(runs, kSteadyTasks);

    // Everything due at once, and the manager goes while the callbacks wait for the window.
    const int posts = m_posts;
    std::latch clockMoved(1);
    m_windowThread.Post([&] {
        clockMoved.wait();
        WaitForPosts(posts + 4);
        m_owned.reset();
    });
    MoveClockTo(Now() + 10);
    clockMoved.count_down();
    OnWindow([] { return 0; });
    m_manager = nullptr;
}

}  // namespace
