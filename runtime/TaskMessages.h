#pragma once

#include <array>
#include <string_view>

// The task manager's registered messages; each value indexes its name in kTaskMessageNames.
enum class TaskMessage {
    ExecuteTask,  // wParam: the arm result code (NR_*)
    AddTask,      // wParam: 0
    PauseTask,    // wParam: 1 = resumes by itself, 0 = resumes on request
    CreateCard,   // wParam: 0
    RemoveTask,   // registered with the others; nothing sends it
};

inline constexpr std::array<std::string_view, 5> kTaskMessageNames = {
    "KRV_UWM_ZTASK_EXECUTETASK", "KRV_UWM_ZTASK_ADDTASK",    "KRV_UWM_ZTASK_PAUSETASK",
    "KRV_UWM_ZTASK_CREATECARD",  "KRV_UWM_ZTASK_REMOVETASK",
};

constexpr std::string_view TaskMessageName(TaskMessage message) {
    return kTaskMessageNames[static_cast<std::size_t>(message)];
}
