#pragma once

#include <cstdint>
#include <string>

#include "runtime/ITaskNotifyWindow.h"

// Takes every notification of the task manager and does nothing with it: for a manager that
// runs without a main window (a demo, a benchmark, a test that looks only at the tasks).
class QuietTaskWindow final : public ITaskNotifyWindow {
public:
    void OnTaskMessage(TaskMessage, std::intptr_t, CZTask*) override {}
    void OnCommandFailed(const std::string&, const std::string&) override {}
};
