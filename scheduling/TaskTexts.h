#pragma once

#include <string>

#include "scheduling/CZTask.h"

// The short texts that the task list, the card board and the day detail show of a task.
std::string GetNextRunText(const CZTask& task);
std::string GetActionText(const CZTask& task, bool detailed);
std::string GetTimingText(bool detailed, const CZTask& task);
