#pragma once

#include <cstdint>
#include <string>

#include "platform/TimerHandle.h"
#include "scheduling/CDateTime.h"
#include "scheduling/TaskFlags.h"

class CZTaskManager;

// One task: its times, flags, timing, texts, card settings and run state.
struct CZTask {
    CDateTime DTSet;      // creation moment; the key in the store and of its card windows
    CDateTime DTBegin;    // in force with TF_HAS_BEGIN
    CDateTime DTOverdue;  // in force with TF_HAS_END
    CDateTime DTNext;     // next run, written when the task is armed
    std::int32_t Flags = 0;
    std::int32_t Span = 0;      // relative: seconds between runs
    std::int32_t Times = 0;     // relative: number of runs
    std::int32_t RunCount = 0;  // relative: whole spans elapsed at the last evaluation
    std::string ExpDT;          // absolute: the condition expression
    std::string CMD;
    std::string CardText;
    std::string CardLink;
    // Among the other small fields, so that no padding follows it: ten thousand tasks take
    // 160 KB less.
    std::uint8_t Minutes = 0;  // absolute: minute of the hour of a run
    std::uint8_t Alpha = 255;
    std::uint8_t Animate = 1;
    std::uint16_t AutoClose = 0;  // seconds; 0 = the card never closes by itself
    CZTaskManager* Manager = nullptr;
    TimerHandle Timer = kNoTimer;
    std::int32_t Scheduled = 0;
    std::int32_t Armed = 0;
    // The identity of the task's row in the store (SQLite's rowid), given when the row is
    // inserted or loaded; 0 while the task has no row. Unlike DTSet it never collides.
    std::int64_t StoreId = 0;

    bool Has(std::int32_t flag) const { return (Flags & flag) != 0; }
};
