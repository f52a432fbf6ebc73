#pragma once

#include <string>

#include "scheduling/CZTask.h"

// The short texts that the task list, the card board and the day detail show of a task.
std::string GetNextRunText(const CZTask& task);
// The same text from a run state kept aside: armed, scheduled and the next run.
std::string NextRunText(bool armed, bool scheduled, const CDateTime& next);
std::string GetActionText(const CZTask& task, bool detailed);
std::string GetTimingText(bool detailed, const CZTask& task);
