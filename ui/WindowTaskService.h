#pragma once

#include "runtime/ITaskService.h"

class CTockwellDlg;

// The running program's side of ITaskService: the same manager calls and window changes the
// window's own commands make. Runs on the window thread; makes no modal loop, so an answer
// never waits for the user.
class WindowTaskService final : public ITaskService {
public:
    explicit WindowTaskService(CTockwellDlg& window) : m_window(window) {}

    std::string StorePath() override;
    Reply AddTask(const NewTaskFields& fields, CZTask& added) override;
    Reply ListTasks(std::vector<CZTask>& tasks) override;
    Reply RemoveTask(std::int64_t storeId) override;
    Reply ChangeWindow(WindowRequest request) override;

private:
    CTockwellDlg& m_window;
};
