/*
 * Checks the texts describing a task's action, timing and next run, which depend on its flags,
 * Armed and Scheduled; a Boolean argument asks for the detailed form.
 */
#include <gtest/gtest.h>

#include "scheduling/TaskTexts.h"

TEST(TaskTexts, ActionText) {
    CZTask task;
    task.CMD = "notepad";
    task.CardText = "开会";
    task.Flags = TF_CARD;
    EXPECT_EQ(GetActionText(task, false), "[提醒]");
    EXPECT_EQ(GetActionText(task, true), "[提醒]:开会\r\n");
    task.Flags = TF_CARD | TF_COMMAND;
    EXPECT_EQ(GetActionText(task, false), "[命令][提醒]");
    EXPECT_EQ(GetActionText(task, true), "[命令]:notepad\r\n[提醒]:开会\r\n");
    // The command and card text are still filled in, but without their flags neither is shown.
    task.Flags = 0;
    EXPECT_EQ(GetActionText(task, true), "");
}

TEST(TaskTexts, TimingText) {
    CZTask task;
    task.Flags = TF_RELATIVE;
    task.Span = 60;
    task.Times = 5;
    EXPECT_EQ(GetTimingText(false, task), "[相对时间]\r\n");
    EXPECT_EQ(GetTimingText(true, task), "[相对] C:[5]+S:[60]\r\n");
    task.Flags = TF_ABSOLUTE;
    task.ExpDT = "H=9";
    task.Minutes = 30;
    EXPECT_EQ(GetTimingText(false, task), "[绝对时间]\r\n");
    EXPECT_EQ(GetTimingText(true, task), "[绝对] EXP:[H=9]+M:[30]\r\n");
    task.Flags = TF_RELATIVE | TF_ABSOLUTE;  // relative wins
    EXPECT_EQ(GetTimingText(true, task), "[相对] C:[5]+S:[60]\r\n");
    task.Flags = 0;
    EXPECT_EQ(GetTimingText(true, task), "");
}

TEST(TaskTexts, NextRunText) {
    CZTask task;
    EXPECT_EQ(GetNextRunText(task), "今天不执行");
    // Armed is looked at before Scheduled: both are unset above, and setting Armed alone changes
    // the answer.
    task.Armed = 1;
    EXPECT_EQ(GetNextRunText(task), "任务未设定");
    task.Scheduled = 1;
    task.DTNext = CDateTime::FromParts(2026, 12, 15, 9, 30);
    // The output of %c depends on the locale, so the expected text is formatted the same way
    // instead of being spelled out.
    EXPECT_EQ(GetNextRunText(task), task.DTNext.ToText("%c"));
}
