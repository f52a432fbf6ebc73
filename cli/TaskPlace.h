#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/CTaskStore.h"
#include "runtime/ITaskService.h"
#include "scheduling/CZTask.h"

// The tasks of one store as a command finds them: through the running Tockwell when it holds
// the store (so the window shows every change at once), else in the file itself, which stays
// held from Read until the object goes.
class TaskPlace {
public:
    explicit TaskPlace(std::string storePath);
    ~TaskPlace();
    TaskPlace(const TaskPlace&) = delete;
    TaskPlace& operator=(const TaskPlace&) = delete;

    // Every task, in store order; none when there is no store file yet. kExitOk, or an exit
    // code after telling why on err.
    int Read(std::vector<CZTask>& tasks, std::ostream& err);
    // Removes the task with that identity, after Read. notFound is the text for a task that is
    // gone meanwhile.
    int Remove(std::int64_t storeId, const std::string& notFound, std::ostream& err);
    // The rows of the file that Read left out because their creation time is unusable. None
    // through the running Tockwell, which tells its user of them itself.
    std::vector<std::int64_t> RefusedRows() const;

private:
    std::string m_path;
    std::unique_ptr<ITaskService> m_running;
    std::optional<CTaskStore> m_store;
};
