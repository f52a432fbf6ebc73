/*
 * Takes the snooze menu's choices in order, builds a task from each one and follows it through
 * validation and the next-run calculation. The clock is a fixed value passed to each call, so the
 * expected due times are exact. ValidateTask comes before ComputeNextRun, and its effect on
 * Scheduled is checked in between.
 */
#include "cards/SnoozeTask.h"

#include <gtest/gtest.h>

#include "scheduling/CDateTimeSpan.h"
#include "scheduling/NextRun.h"
#include "scheduling/NextRunCodes.h"
#include "scheduling/TaskFlags.h"

namespace {

// Each menu entry gives a valid one-run card task that fires once, at the expected local time.
TEST(SnoozeTaskTest, EachChoiceMakesAOneRunCardTaskDueAfterItsDelay) {
    // Late evening, so the longer delays cross midnight: 23:40:15 plus 1800 seconds is 0:10:15 on
    // the 29th.
    const CDateTime now = CDateTime::FromParts(2026, 3, 28, 23, 40, 15);
    const struct {
        const char* text;
        std::int32_t seconds;
        CDateTime due;
    } expected[] = {
        {"5 分钟", 300, CDateTime::FromParts(2026, 3, 28, 23, 45, 15)},
        {"10 分钟", 600, CDateTime::FromParts(2026, 3, 28, 23, 50, 15)},
        {"30 分钟", 1800, CDateTime::FromParts(2026, 3, 29, 0, 10, 15)},
        {"1 小时", 3600, CDateTime::FromParts(2026, 3, 29, 0, 40, 15)},
        {"明天此时", 86400, CDateTime::FromParts(2026, 3, 29, 23, 40, 15)},
    };
    // Must hold before the loop, because expected is indexed by the position in kSnoozeChoices.
    ASSERT_EQ(std::size(expected), kSnoozeChoices.size());
    for (std::size_t i = 0; i < kSnoozeChoices.size(); ++i) {
        const SnoozeChoice& choice = kSnoozeChoices[i];
        SCOPED_TRACE(choice.text);
        EXPECT_STREQ(choice.text, expected[i].text);
        EXPECT_EQ(choice.seconds, expected[i].seconds);

        const auto task = MakeSnoozeTask("交周报\r\n第二行", 30, choice.seconds, now);
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->Flags, TF_RELATIVE | TF_CARD);
        EXPECT_EQ(task->Span, choice.seconds);
        EXPECT_EQ(task->Times, 1);
        EXPECT_EQ(task->CardText, "交周报\r\n第二行");
        EXPECT_EQ(task->AutoClose, 30);
        EXPECT_TRUE(task->CMD.empty());
        EXPECT_EQ(task->DTSet, now);

        EXPECT_EQ(ValidateTask(*task, now), NR_OK);
        EXPECT_EQ(task->Scheduled, 1);
        // Starts at a value that no delay in the table has, so a call that leaves it unset fails
        // the due-time check.
        std::int32_t seconds = -1;
        EXPECT_EQ(ComputeNextRun(*task, seconds, now), NR_OK);
        EXPECT_EQ(now + CDateTimeSpan::FromSeconds(seconds), expected[i].due);
        // One run only: a second past it there is nothing left.
        const CDateTime after = expected[i].due + CDateTimeSpan::FromSeconds(1);
        EXPECT_EQ(ComputeNextRun(*task, seconds, after), NR_EXPIRED);
    }
}

}  // namespace
