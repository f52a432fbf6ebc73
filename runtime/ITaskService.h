#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scheduling/CZTask.h"
#include "scheduling/NewTaskFields.h"

// What the running Tockwell offers other programs of the same user: tasks added with the
// new-task dialog's checks, the task list, a task removed by its store identity, and the window
// shown or hidden. The window implements it (on the window thread, where the session bus
// delivers); tockwellctl reaches it over the bus.
class ITaskService {
public:
    struct Reply {
        enum class Failure {
            None,
            InvalidTask,  // a check of the new-task dialog failed; text is the dialog's own
            NoSuchTask,
            StoreFailed,  // the program has the task but could not store it; text says why
            NotAnswered,  // the call did not reach the program or got no answer
        };
        Failure failure = Failure::None;
        std::string text;

        bool ok() const { return failure == Failure::None; }
    };
    enum class WindowRequest { Show, Hide, Toggle };

    virtual ~ITaskService() = default;

    // The store file the program holds, as an absolute path.
    virtual std::string StorePath() = 0;
    // Builds the task from the fields at the program's present moment, takes it in and stores
    // it; `added` is the task as the program now has it.
    virtual Reply AddTask(const NewTaskFields& fields, CZTask& added) = 0;
    // Every task, in the order of the window's list.
    virtual Reply ListTasks(std::vector<CZTask>& tasks) = 0;
    virtual Reply RemoveTask(std::int64_t storeId) = 0;
    virtual Reply ChangeWindow(WindowRequest request) = 0;
};
