#pragma once

#include <memory>
#include <vector>

#include "runtime/ITaskSink.h"

// Keeps the loaded tasks in table order, for readers of the store that run no tasks.
class CollectingTaskSink : public ITaskSink {
public:
    void TakeLoadedTask(std::unique_ptr<CZTask> task) override { tasks.push_back(std::move(task)); }

    std::vector<std::unique_ptr<CZTask>> tasks;
};
