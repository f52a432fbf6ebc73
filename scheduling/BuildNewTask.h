#pragma once

#include <optional>
#include <string>

#include "scheduling/CZTask.h"
#include "scheduling/NewTaskFields.h"

// Either the finished task or the text of the first check that failed.
struct NewTaskOutcome {
    std::optional<CZTask> task;
    std::string error;

    bool ok() const { return task.has_value(); }
};

// The new-task dialog's checks, in its order: begin time, end time, end before begin, timing
// (relative values, or the hour and date expressions), card, command. `now` is the moment the
// task is made: its DTSet and the reference of every check. The task that passes has been
// through ValidateTask.
NewTaskOutcome BuildNewTask(const NewTaskFields& fields, const CDateTime& now);

// The same without the action check, for callers that only look at a task's timing.
NewTaskOutcome BuildTimedTask(const NewTaskFields& fields, const CDateTime& now);
