#pragma once

#include <memory>

#include "scheduling/CZTask.h"

// Receives the tasks that the store reads at start-up, one by one in table order. The task
// manager is the sink: it validates the task, appends it, announces it and arms it. The store
// has already finished its table walk, so the sink may delete rows (an expired task) at once.
class ITaskSink {
public:
    virtual ~ITaskSink() = default;
    virtual void TakeLoadedTask(std::unique_ptr<CZTask> task) = 0;
};
