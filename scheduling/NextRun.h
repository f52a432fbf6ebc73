#pragma once

#include <cstdint>

#include "scheduling/CDateTime.h"
#include "scheduling/CExpression.h"
#include "scheduling/CZTask.h"
#include "scheduling/NextRunCodes.h"

// Seconds from `reference` to the task's next run, or why there is none (NR_* code). A run
// that falls exactly on the reference is the next run, so a search from 00:00:00 finds a run at
// midnight; whoever searches again after making a run starts one second past it. The seconds
// are meaningful with NR_OK only. Writes RunCount of a relative task.
int ComputeNextRun(CZTask& task, std::int32_t& seconds, const CDateTime& reference);
// The same with the caller's evaluator, so that a series of computations (a plan) prepares the
// task's expression once.
int ComputeNextRun(CZTask& task, std::int32_t& seconds, const CDateTime& reference,
                   CExpression& evaluator);

// The first run of base's day at or after base: the first hour whose run at minute Minutes is
// not before base and for which ExpDT holds. A run at a local time that a daylight-saving
// change skips is given as the time the clock shows then (02:30 becomes 03:30). False when no
// hour is left that day or the expression fails to evaluate.
bool FindRunOnDay(const CDateTime& base, const CZTask& task, CDateTime& run);
bool FindRunOnDay(const CDateTime& base, const CZTask& task, CDateTime& run,
                  CExpression& evaluator);

// Checks the timing and command fields, then computes the next run from `now`; marks the task
// Scheduled when that gives NR_OK or NR_NOT_TODAY. Returns the code.
int ValidateTask(CZTask& task, const CDateTime& now);
// The same from the clock's current time.
int ValidateTask(CZTask& task);

// Whether the run due at `run` is the task's first run counted from its creation; a
// TF_ONE_CARD task shows its card only then. Decided by the run's due moment, not by the clock,
// so a first run made late still counts. Writes RunCount like any next-run computation.
bool IsFirstRun(CZTask& task, const CDateTime& run);
