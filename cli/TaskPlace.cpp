/*
 * Reads and removes the tasks of one store, either through the running program that holds it or in
 * the file directly. Read picks the route and keeps it in m_running or m_store, and Remove and
 * RefusedRows follow that choice, so Read has to come first.
 */
#include "cli/TaskPlace.h"

#include "cli/CliCommand.h"
#include "cli/RunningTockwell.h"
#include "cli/StoreOption.h"
#include "runtime/CollectingTaskSink.h"

TaskPlace::TaskPlace(std::string storePath) : m_path(std::move(storePath)) {}

TaskPlace::~TaskPlace() = default;

int TaskPlace::Read(std::vector<CZTask>& tasks, std::ostream& err) {
    m_running = TockwellHoldingStore(m_path);
    if (m_running) {
        const ITaskService::Reply reply = m_running->ListTasks(tasks);
        return reply.ok() ? kExitOk : ReportServiceFailure(reply, m_path, err);
    }
    if (!StoreOption::FileExists(m_path)) return kExitOk;  // no store yet: no tasks
    m_store.emplace(m_path);
    CollectingTaskSink loaded;
    if (const int code = OpenStoreForCli(*m_store, loaded, err); code != kExitOk) return code;
    // Copied out, because the collecting sink goes away when Read returns.
    for (const auto& task : loaded.tasks) tasks.push_back(*task);
    return kExitOk;
}

int TaskPlace::Remove(std::int64_t storeId, const std::string& notFound, std::ostream& err) {
    if (m_running) {
        const ITaskService::Reply reply = m_running->RemoveTask(storeId);
        // A task that vanished since Read gets the caller's own text instead of the general
        // service report.
        if (reply.failure == ITaskService::Reply::Failure::NoSuchTask) {
            err << notFound;
            return kExitEvalFailed;
        }
        return reply.ok() ? kExitOk : ReportServiceFailure(reply, m_path, err);
    }
    if (!m_store || !m_store->DeleteRow(storeId)) {
        if (m_store) PrintStoreFailure(*m_store, err);
        return kExitEvalFailed;
    }
    return kExitOk;
}

std::vector<std::int64_t> TaskPlace::RefusedRows() const {
    return m_store ? m_store->RefusedRows() : std::vector<std::int64_t>{};
}
