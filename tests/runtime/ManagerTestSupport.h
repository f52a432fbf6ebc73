#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LocalTimeZone.h"
#include "TestWindowThread.h"
#include "platform/Clock.h"
#include "platform/CommandLauncher.h"
#include "platform/SyncDelivery.h"
#include "runtime/CZTaskManager.h"
#include "runtime/StoreTestSupport.h"
#include "scheduling/NextRunCodes.h"

// What a notification window was told, in order.
struct Notice {
    TaskMessage message;
    std::intptr_t wParam = 0;
    CZTask* task = nullptr;
    std::thread::id thread;
    std::string text;  // launch failures: "command|reason"
};

// A notification window that records every call. By default it removes a task reported as
// expired, as the main window does.
class RecordingWindow final : public ITaskNotifyWindow {
public:
    explicit RecordingWindow(CZTaskManager*& manager) : m_manager(manager) {}

    void OnTaskMessage(TaskMessage message, std::intptr_t wParam, CZTask* task) override {
        Record({message, wParam, task, std::this_thread::get_id(), {}});
        if (onMessage) onMessage(message, wParam, task);
        const bool expired =
            message == TaskMessage::ExecuteTask && wParam != NR_OK && wParam != NR_NOT_TODAY;
        if (expired && removeExpired) m_manager->RemoveTask(task);
    }
    void OnCommandFailed(const std::string& command, const std::string& reason) override {
        Record({TaskMessage::RemoveTask, -1, nullptr, std::this_thread::get_id(),
                command + "|" + reason});
    }

    std::vector<Notice> Notices() {
        std::lock_guard lock(m_mutex);
        return m_notices;
    }
    std::size_t Count() {
        std::lock_guard lock(m_mutex);
        return m_notices.size();
    }
    // Waits (at most a generous while, so a fault fails instead of hanging) until there are at
    // least n notices.
    bool WaitForCount(std::size_t n) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(20),
                                  [&] { return m_notices.size() >= n; });
    }

    std::function<void(TaskMessage, std::intptr_t, CZTask*)> onMessage;
    bool removeExpired = true;

private:
    void Record(Notice notice) {
        {
            std::lock_guard lock(m_mutex);
            m_notices.push_back(std::move(notice));
        }
        m_changed.notify_all();
    }

    CZTaskManager*& m_manager;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Notice> m_notices;
};

// Records what would have been started, and when by the clock in force.
class RecordingLauncher final : public CommandLauncher {
public:
    struct Launch {
        std::string file;
        std::optional<std::string> parameters;
        std::time_t at = 0;
    };

    Result Launch(const std::string& file, const std::optional<std::string>& parameters) override {
        std::lock_guard lock(m_mutex);
        m_launches.push_back({file, parameters, CurrentClock().Now()});
        return failWith ? Result{false, *failWith} : Result{true, {}};
    }
    std::vector<struct Launch> Launches() {
        std::lock_guard lock(m_mutex);
        return m_launches;
    }

    std::optional<std::string> failWith;

private:
    std::mutex m_mutex;
    std::vector<struct Launch> m_launches;
};

// A manager with a recording window on a window thread of its own, a manual clock in a zone
// with daylight saving, a recording launcher and a store in a scratch folder. Tests set the
// clock before Init.
class ManagerFixture : public ::testing::Test {
protected:
    ManagerFixture() : m_useClock(m_clock) {}

    void SetUp() override {
        CreateManager();
        m_delivery = std::make_unique<SyncDelivery>(
            [this](SyncDelivery::Work work) {
                m_windowThread.Post(std::move(work));
                ++m_posts;
            },
            m_windowThread.Id());
    }
    void TearDown() override { DestroyManager(); }

    std::string StorePath() const { return m_scratch.File("ZTT.mdb"); }
    void CreateManager() {
        auto launcher = std::make_unique<RecordingLauncher>();
        m_launcher = launcher.get();
        m_owned = std::make_unique<CZTaskManager>(StorePath(), std::move(launcher));
        m_manager = m_owned.get();
    }
    // Quits and starts again on the same store: the tasks come back from it.
    bool Restart() {
        DestroyManager();
        CreateManager();
        return Init();
    }
    bool Init() {
        return OnWindow([&] { return m_manager->Init(&m_window, m_delivery.get()); });
    }
    void DestroyManager() {
        OnWindow([&] {
            m_owned.reset();
            return 0;
        });
        m_manager = nullptr;
    }
    template <typename Function>
    auto OnWindow(Function function) -> decltype(function()) {
        return m_windowThread.Run(std::move(function));
    }
    CZTask* Add(std::unique_ptr<CZTask> task, bool save = false) {
        CZTask* raw = task.get();
        OnWindow([&] { return m_manager->AddTask(std::move(task), save); });
        return raw;
    }
    void MoveClockTo(std::time_t moment) {
        m_clock.Set(moment);
        m_manager->ClockChanged();
    }
    std::time_t Now() const { return m_clock.Now(); }
    // Waits until another thread has queued its n-th notification for the window thread.
    bool WaitForPosts(int n) {
        for (int i = 0; i < 20000 && m_posts < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return m_posts >= n;
    }
    CZTask Snapshot(const CZTask* task) {
        return OnWindow([&] { return m_manager->Snapshot(task); });
    }

    LocalTimeZone m_zone{"CET-1CEST,M3.5.0,M10.5.0/3"};
    ScratchDir m_scratch;
    ManualClock m_clock;
    ScopedClock m_useClock;
    TestWindowThread m_windowThread;
    std::unique_ptr<SyncDelivery> m_delivery;
    CZTaskManager* m_manager = nullptr;
    RecordingWindow m_window{m_manager};
    RecordingLauncher* m_launcher = nullptr;
    std::unique_ptr<CZTaskManager> m_owned;
    std::atomic<int> m_posts = 0;
};

// A task run every `span` seconds, `times` times, from its creation at `set`.
inline std::unique_ptr<CZTask> RelativeTask(std::time_t set, int span, int times,
                                            std::int32_t extraFlags = TF_COMMAND,
                                            std::string command = "prog \"a b\"") {
    auto task = std::make_unique<CZTask>();
    task->DTSet = CDateTime::FromTimeT(set);
    task->Flags = TF_RELATIVE | extraFlags;
    task->Span = span;
    task->Times = times;
    task->CMD = std::move(command);
    return task;
}

// A task run at minute `minutes` of every hour for which the expression holds.
inline std::unique_ptr<CZTask> AbsoluteTask(std::time_t set, std::string expression, int minutes,
                                            std::int32_t extraFlags = TF_COMMAND) {
    auto task = std::make_unique<CZTask>();
    task->DTSet = CDateTime::FromTimeT(set);
    task->Flags = TF_ABSOLUTE | extraFlags;
    task->ExpDT = std::move(expression);
    task->Minutes = static_cast<std::uint8_t>(minutes);
    task->CMD = "prog";
    return task;
}

// A local time of the zone in force, as seconds since 1970.
inline std::time_t LocalMoment(int year, int month, int day, int hour, int minute = 0,
                               int second = 0) {
    return *CDateTime::FromParts(year, month, day, hour, minute, second).ToTimeT();
}
