#pragma once

#include <cstdint>
#include <string>

#include "runtime/TaskMessages.h"
#include "scheduling/CZTask.h"

// The window that the task manager tells about every change. Every call arrives on the window
// thread; a sender on another thread waits until the handler has returned. A call never names a
// task that has been removed.
class ITaskNotifyWindow {
public:
    virtual ~ITaskNotifyWindow() = default;
    // One registered message, with its wParam and the task as lParam.
    virtual void OnTaskMessage(TaskMessage message, std::intptr_t wParam, CZTask* task) = 0;
    // A task's command could not be started; the window tells the user (the desktop shell would
    // have). The task stays scheduled.
    virtual void OnCommandFailed(const std::string& command, const std::string& reason) = 0;
};
