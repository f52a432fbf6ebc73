#pragma once

#include <vector>

#include "scheduling/CDateTime.h"
#include "scheduling/CZTask.h"

// Every run of the task on the day of `day` that is still to come (reads the clock): a past
// day gives an empty list, today is planned from now. False when the task is not Scheduled.
// RunCount is left as it was.
bool PlanDay(const CDateTime& day, CZTask& task, std::vector<CDateTime>& runs);

// The first run of each day of the month that is still to come (reads the clock); a month
// that has ended gives false. RunCount is left as it was.
bool PlanMonth(int month, int year, CZTask& task, std::vector<CDateTime>& runs);
