#include "ui/WindowTaskService.h"

#include <QTimer>

#include <filesystem>
#include <memory>
#include <system_error>

#include "runtime/CZTaskManager.h"
#include "scheduling/BuildNewTask.h"
#include "ui/CTockwellDlg.h"

using Failure = ITaskService::Reply::Failure;

std::string WindowTaskService::StorePath() {
    std::error_code error;
    const std::filesystem::path path =
        std::filesystem::absolute(m_window.TaskManager().StorePath(), error);
    return error ? m_window.TaskManager().StorePath() : path.string();
}

ITaskService::Reply WindowTaskService::AddTask(const NewTaskFields& fields, CZTask& added) {
    const NewTaskOutcome outcome = BuildNewTask(fields, CDateTime::Now());
    if (!outcome.ok()) return {Failure::InvalidTask, outcome.error};
    CZTaskManager& manager = m_window.TaskManager();
    auto task = std::make_unique<CZTask>(*outcome.task);
    const CZTask* kept = task.get();
    const bool stored = manager.AddTask(std::move(task), true);
    // A task that expired at once is already a card on the board, and was not stored: that is
    // no failure. Only a task still here that the store refused is one.
    const bool here = manager.Contains(kept);
    added = here ? manager.Snapshot(kept) : *outcome.task;
    if (!stored && here) {
        // The user hears of it after the caller has its answer: a message box now would keep
        // the caller waiting on the user.
        QTimer::singleShot(0, &m_window, [window = &m_window] { window->OnStoreProblem(); });
        return {Failure::StoreFailed, StoreFailureText(manager.LastStoreFailure())};
    }
    return {};
}

ITaskService::Reply WindowTaskService::ListTasks(std::vector<CZTask>& tasks) {
    const CZTaskManager& manager = m_window.TaskManager();
    std::vector<CZTask*> live;
    manager.CollectTasks(live);
    for (const CZTask* task : live) tasks.push_back(manager.Snapshot(task));
    return {};
}

ITaskService::Reply WindowTaskService::RemoveTask(std::int64_t storeId) {
    std::vector<CZTask*> live;
    m_window.TaskManager().CollectTasks(live);
    // Identity 0 is every task whose row could not be stored; it names none of them.
    for (CZTask* task : live) {
        if (storeId > 0 && task->StoreId == storeId) {
            m_window.RemoveTask(task);
            return {};
        }
    }
    return {Failure::NoSuchTask, "no task with id " + std::to_string(storeId)};
}

ITaskService::Reply WindowTaskService::ChangeWindow(WindowRequest request) {
    switch (request) {
        case WindowRequest::Show:
            m_window.ShowWindow();
            break;
        case WindowRequest::Hide:
            m_window.hide();
            break;
        case WindowRequest::Toggle:
            m_window.ToggleShown();
            break;
    }
    return {};
}
