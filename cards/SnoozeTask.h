#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "scheduling/CDateTime.h"
#include "scheduling/CZTask.h"

// One entry of a task card's 稍后提醒 menu: its text and how long the reminder waits.
struct SnoozeChoice {
    const char* text;
    std::int32_t seconds;
};

// 明天此时 is a whole day of local time: the task's times are local wall-clock times, so a span
// of 86400 seconds lands on the same time of day tomorrow.
inline constexpr std::array<SnoozeChoice, 5> kSnoozeChoices{{
    {"5 分钟", 5 * 60},
    {"10 分钟", 10 * 60},
    {"30 分钟", 30 * 60},
    {"1 小时", 60 * 60},
    {"明天此时", 24 * 60 * 60},
}};

// The task that shows a card's text again once, `seconds` after `now`: a relative card task
// made at `now` with Span = seconds and Times = 1, no command, closing by itself after
// `autoClose` seconds as the snoozed card did (0: never).
std::unique_ptr<CZTask> MakeSnoozeTask(const std::string& cardText, std::uint16_t autoClose,
                                       std::int32_t seconds, const CDateTime& now);
