#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "calendar/DateKey.h"
#include "platform/CommandLauncher.h"
#include "platform/SyncDelivery.h"
#include "platform/TimerQueue.h"
#include "runtime/CTaskStore.h"
#include "runtime/ITaskNotifyWindow.h"
#include "runtime/ITaskSink.h"
#include "scheduling/CZTask.h"

// Owns every task, gives each one a timer on the queue, re-arms after each local midnight the
// tasks that had no run left that day, and tells the notification window about every change.
//
// Threads: every operation runs on the window thread, except the timer callbacks (OnTaskTimer
// on the queue's workers, OnDayTimer on its timer thread). Notifications from those threads go
// through the SyncDelivery given to Init and wait until the window has handled them. A task's
// run state (Armed, Timer, DTNext, RunCount, Scheduled) is written under the manager's lock;
// the window thread reads it safely inside a notification about the task, or through Snapshot.
// A task is freed only when no callback or pending notification holds it any more, and a
// notification about a task removed meanwhile is dropped before it reaches the window.
// Lock order: m_stateMutex before m_listMutex; neither is held while a notification is sent.
class CZTaskManager final : public ITaskSink {
public:
    using MonthPlanMap = std::multimap<DateKey, CZTask*>;

    // The launcher runs task commands; null means the desktop's (xdg-open / posix_spawn).
    explicit CZTaskManager(std::string storePath,
                           std::unique_ptr<CommandLauncher> launcher = nullptr);
    // Cancels every timer, waits for running callbacks (releasing any that wait on the window),
    // frees every task and closes the store.
    ~CZTaskManager() override;
    CZTaskManager(const CZTaskManager&) = delete;
    CZTaskManager& operator=(const CZTaskManager&) = delete;

    // Once only: creates the queue and the midnight timer, then loads the store. The delivery
    // (null: every notification is a direct call) must outlive the manager.
    bool Init(ITaskNotifyWindow* window, SyncDelivery* delivery);
    bool Load();
    // Takes the task in, announces it and arms it; with save also stores it. False when the
    // store refused it, or when the window removed it at once (it expired as it was armed). A
    // task that is already here is left as it is (and the pointer given is not owned twice).
    bool AddTask(std::unique_ptr<CZTask> task, bool save);
    // Deletes its stored row, drops it from both lists, disarms and frees it.
    void RemoveTask(CZTask* task);
    // Removes every task given that is ours, their rows deleted in one store transaction. When
    // the store fails, false and every task stays as it was (LastStoreFailure says why).
    bool RemoveTasks(const std::vector<CZTask*>& tasks);
    bool Contains(const CZTask* task) const;
    // Appends every task once, in the order added; false (nothing appended) before Init loaded.
    bool CollectTasks(std::vector<CZTask*>& tasks) const;
    // The days of the month on which each card task runs; false for a month that has ended.
    bool MonthPlan(MonthPlanMap& plan, int year, int month) const;
    void RearmWaiting();
    static void OnDayTimer(CZTaskManager* manager, bool fired);

    // Computes the next run and sets the task's timer; reports the result code.
    bool Arm(CZTask* task);
    bool Disarm(CZTask* task);
    // Stops an armed task; it resumes by itself after the seconds, or (0) when armed again.
    void PauseTask(int seconds, CZTask* task);
    void OnTaskTimer(CZTask* task, bool fired);
    // Runs the task's command and asks for its card. The window (null: the manager's) receives
    // the card request and any launch failure. Always true.
    bool Execute(CZTask* task, ITaskNotifyWindow* window);

    std::size_t TaskCount() const;
    // A copy of the task taken under the lock, for reading its run state from the window.
    CZTask Snapshot(const CZTask* task) const;
    // The same into a task kept for copying many: its texts keep their capacity.
    void SnapshotInto(const CZTask* task, CZTask& copy) const;
    StoreFailure LastStoreFailure() const { return m_store.LastFailure(); }
    const std::string& StorePath() const { return m_store.Path(); }
    // The stored rows that Load left aside because their creation time is unusable.
    const std::vector<std::int64_t>& RefusedRows() const { return m_store.RefusedRows(); }
    // Tells the timers that a test clock was set or advanced.
    void ClockChanged();

    // The store hands each loaded task in here.
    void TakeLoadedTask(std::unique_ptr<CZTask> task) override;

private:
    // The owning record of a task; timers and notifications in flight hold it too.
    struct Entry {
        std::unique_ptr<CZTask> task;
        bool removed = false;  // under m_stateMutex
        bool waiting = false;  // under m_listMutex: in m_waiting
        // The due moment of the run last made, under m_stateMutex. No search for a next run
        // starts at or before it, so a run is never made twice.
        CDateTime lastRun{0.0, CDateTime::null};
        // Under m_stateMutex: a run is being made (from its start to its re-arm), and the user
        // paused the task meanwhile, so that the run must not arm it again.
        bool running = false;
        bool pausedDuringRun = false;
    };
    using EntryRef = std::shared_ptr<Entry>;

    EntryRef Find(const CZTask* task) const;
    // Drops the tasks from both lists, disarms them and frees them once nothing holds them.
    void Drop(const std::vector<EntryRef>& entries);
    // Arms the task from `from`, or from now when that is empty; reports the result. At the
    // end of a run (endsRun), a task paused while the run was made is left as the pause left it.
    bool ArmEntry(const EntryRef& entry, const std::optional<CDateTime>& from,
                  bool endsRun = false);
    // Runs the command and asks for the card of the run due at `run`.
    void RunActions(CZTask* task, ITaskNotifyWindow* window, const CDateTime& run);
    void Notify(TaskMessage message, std::intptr_t wParam, CZTask* task);
    void Deliver(ITaskNotifyWindow* window, const std::function<void()>& handler);
    // Delete the task's timer; the caller holds m_stateMutex.
    bool DisarmLocked(CZTask& task);
    // The caller holds m_stateMutex.
    void AddToWaitingLocked(const EntryRef& entry);
    void ArmDayTimer();

    TimerHandle m_dayTimer = kNoTimer;
    std::vector<CZTask*> m_tasks;    // Tasks, in the order added
    std::vector<CZTask*> m_waiting;  // Waiting: to be armed again after midnight
    CTaskStore m_store;
    int m_loaded = 0;
    ITaskNotifyWindow* m_window = nullptr;
    SyncDelivery* m_delivery = nullptr;

    std::unique_ptr<CommandLauncher> m_launcher;
    std::unordered_map<const CZTask*, EntryRef> m_entries;
    mutable std::mutex m_listMutex;   // m_tasks, m_waiting, m_entries
    mutable std::mutex m_stateMutex;  // every task's run state
    // Last, so that it goes first: its callbacks use everything above.
    std::unique_ptr<TimerQueue> m_queue;
};
