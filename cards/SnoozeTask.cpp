/*
 * Fills a fresh CZTask field by field and hands its ownership to the caller.
 */
#include "cards/SnoozeTask.h"

#include "scheduling/TaskFlags.h"

std::unique_ptr<CZTask> MakeSnoozeTask(const std::string& cardText, std::uint16_t autoClose,
                                       std::int32_t seconds, const CDateTime& now) {
    auto task = std::make_unique<CZTask>();
    task->DTSet = now;
    task->Flags = TF_RELATIVE | TF_CARD;
    // Counted from DTSet: 300 means five minutes after now.
    task->Span = seconds;
    task->Times = 1;
    task->CardText = cardText;
    task->AutoClose = autoClose;
    return task;
}
