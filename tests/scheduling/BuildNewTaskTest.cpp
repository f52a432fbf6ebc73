/*
 * Checks how the fields of the new-task dialog become either a finished task or one error text.
 * Most tests start from fields that pass every check, change a few of them, and hand them to
 * BuildNewTask with a fixed current time. The tests cover the order in which faults are reported,
 * the way the date and hour texts are joined into one expression, and the values the finished task
 * carries. BuildTimedTask is tested as the variant that checks the timing but not the action.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scheduling/BuildNewTask.h"

namespace {

// Passed in as the current time, so begin and end checks give the same result whenever the tests
// run.
const CDateTime kNow = CDateTime::FromParts(2026, 12, 15, 10, 0, 0);

// A negative count gives a moment already past.
CDateTime SecondsFromNow(int seconds) {
    return kNow + CDateTimeSpan::FromSeconds(seconds);
}

// A card task with relative timing: passes every check.
NewTaskFields CardEveryMinute() {
    NewTaskFields fields;
    fields.relative = true;
    fields.span = 60;
    fields.times = 3;
    fields.hasCard = true;
    fields.cardText = "喝水";
    return fields;
}

NewTaskFields Absolute(const char* dateText, const char* hourText) {
    // Starting from the card task keeps the action checks satisfied, so a failure can come only
    // from the expression texts.
    NewTaskFields fields = CardEveryMinute();
    fields.relative = false;
    fields.dateText = dateText;
    fields.hourText = hourText;
    fields.minutes = 30;
    return fields;
}

}  // namespace

TEST(BuildNewTask, ChecksInTheDialogsOrder) {
    struct Case {
        const char* what;
        // Spoils or adjusts fields that were valid before; an empty error text below means the
        // result must still be accepted.
        std::function<void(NewTaskFields&)> change;
        std::string error;
    };
    const Case cases[] = {
        {"begin passed", [](NewTaskFields& f) { f.hasBegin = true, f.begin = SecondsFromNow(-1); },
         "开始时间已经过去了"},
        {"begin passed comes before end passed",
         [](NewTaskFields& f) {
             f.hasBegin = f.hasEnd = true;
             // Both times are one second past, so both messages would apply; the one about the
             // begin time must win.
             f.begin = f.end = SecondsFromNow(-1);
         },
         "开始时间已经过去了"},
        {"end passed", [](NewTaskFields& f) { f.hasEnd = true, f.end = SecondsFromNow(-1); },
         "结束时间已经过去了"},
        {"end before begin",
         [](NewTaskFields& f) {
             f.hasBegin = f.hasEnd = true;
             f.begin = SecondsFromNow(60);
             // One second before the begin but still in the future, so only the order of the two
             // times is at fault.
             f.end = SecondsFromNow(59);
         },
         "结束时间比开始时间早"},
        {"hour text blank", [](NewTaskFields& f) { f = Absolute("w={0,6}", " \t "); },
         "小时表达式必须填写!\r\n日期表达式可以不填写"},
        {"bare H", [](NewTaskFields& f) { f = Absolute("", "H"); }, "小时表达式错误，请核查!"},
        {"a list in the date field", [](NewTaskFields& f) { f = Absolute("1,15", "8"); },
         "EXP:[(1,15)&(H={8})]\r\n表达式有错误,请核查!"},
        {"timing comes before the action",
         [](NewTaskFields& f) {
             // Two faults at once, a bare H and no action: the expression message has to come
             // first.
             f = Absolute("", "H");
             f.hasCard = false;
         },
         "小时表达式错误，请核查!"},
        {"no action", [](NewTaskFields& f) { f.hasCard = false; }, "请至少选择一项要执行的任务"},
        {"card without text, command filled",
         [](NewTaskFields& f) {
             f.cardText.clear();
             f.hasCommand = true;
             // A filled command does not make up for a ticked card without text.
             f.command = "xdg-open https://example.org";
         },
         "请填写要提示的信息"},
        {"command of blanks",
         [](NewTaskFields& f) {
             f.hasCard = false;
             f.hasCommand = true;
             f.command = "   ";
         },
         "执行的命令不能为空"},
        {"command of full-width blanks, as a Chinese keyboard types them",
         [](NewTaskFields& f) {
             f.hasCard = false;
             f.hasCommand = true;
             // U+3000 is the full-width space, which trimming limited to ASCII blanks would leave
             // in place, so the command would count as filled.
             f.command = "\u3000 \u3000";
         },
         "执行的命令不能为空"},
        {"hour of full-width blanks", [](NewTaskFields& f) { f = Absolute("", "\u3000"); },
         "小时表达式必须填写!\r\n日期表达式可以不填写"},
        {"begin and end at the same moment",
         [](NewTaskFields& f) {
             f.hasBegin = f.hasEnd = true;
             // The limits are strict: a begin equal to now has not passed, and an end equal to the
             // begin is not before it.
             f.begin = f.end = SecondsFromNow(0);
         },
         ""},
        {"hour 25 is accepted", [](NewTaskFields& f) { f = Absolute("", "25"); }, ""},
    };
    for (const Case& c : cases) {
        // Fresh fields for each case, so one change cannot leak into the next.
        NewTaskFields fields = CardEveryMinute();
        c.change(fields);
        const NewTaskOutcome outcome = BuildNewTask(fields, kNow);
        EXPECT_EQ(outcome.error, c.error) << c.what;
        EXPECT_EQ(outcome.ok(), c.error.empty()) << c.what;
    }
}

TEST(BuildNewTask, AbsoluteExpressionIsJoinedAndUpperCased) {
    NewTaskOutcome outcome = BuildNewTask(Absolute("", " 8,20 "), kNow);
    ASSERT_TRUE(outcome.ok());
    // The outer blanks are dropped and a plain list is wrapped as a set of hours; without a date
    // text no parentheses or & are added.
    EXPECT_EQ(outcome.task->ExpDT, "H={8,20}");
    EXPECT_EQ(outcome.task->Minutes, 30);
    EXPECT_EQ(outcome.task->Flags, TF_ABSOLUTE | TF_CARD);

    outcome = BuildNewTask(Absolute("w={0,6}", "8,20"), kNow);
    ASSERT_TRUE(outcome.ok());
    // With both texts present, each part gets its own parentheses, so an operator inside one
    // cannot bind across the joining &.
    EXPECT_EQ(outcome.task->ExpDT, "(W={0,6})&(H={8,20})");

    // The lunar letters keep their case; every other letter is a Gregorian one.
    outcome = BuildNewTask(Absolute("m==8 && d==15 || y>n+j+r | w=1", "h>=9&h<=17"), kNow);
    ASSERT_TRUE(outcome.ok());
    // The hour text is already a comparison, so it is not made into a set but gets a second pair
    // of parentheses. In the date text only w changes case.
    EXPECT_EQ(outcome.task->ExpDT, "(m==8 && d==15 || y>n+j+r | W=1)&((H>=9&H<=17))");
}

TEST(BuildNewTask, RefusesAnExpressionTheStoreWouldCut) {
    std::string dateText = "D>0";
    while (dateText.size() < 250) dateText += "|D>0";
    // The loop stops at 251 characters, and the wrapping with the hour part adds 10, which makes
    // 261 and passes the limit of 255.
    const NewTaskOutcome outcome = BuildNewTask(Absolute(dateText.c_str(), "8"), kNow);
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error, "表达式超过255个字符,无法保存,请缩短!");

    // Leaves 245 characters, cut in the middle of a term. Dropping back to the last 0 gives 243,
    // which ends on a whole D>0 and joins to 253, just within the limit.
    dateText.resize(255 - std::string("()&(H={8})").size());
    while (dateText.back() != '0') dateText.pop_back();
    EXPECT_TRUE(BuildNewTask(Absolute(dateText.c_str(), "8"), kNow).ok());
}

TEST(BuildNewTask, FinishedTaskCarriesTheFieldsAndIsScheduled) {
    NewTaskFields fields = CardEveryMinute();
    fields.hasBegin = true;
    fields.begin = SecondsFromNow(3600);
    fields.runAtBegin = true;
    fields.hasEnd = true;
    fields.end = SecondsFromNow(7200);
    fields.hasCommand = true;
    // The command loses its outer blanks but keeps its quotes and the blank between them, while
    // the card text below is stored with its blanks untouched.
    fields.command = "  /usr/bin/true \"a b\"  ";
    fields.cardText = " 喝水 ";
    fields.oneCard = true;

    NewTaskOutcome outcome = BuildNewTask(fields, kNow);
    ASSERT_TRUE(outcome.ok()) << outcome.error;
    const CZTask& task = *outcome.task;
    EXPECT_EQ(task.Flags, TF_RELATIVE | TF_HAS_BEGIN | TF_RUN_AT_BEGIN | TF_HAS_END | TF_COMMAND |
                              TF_CARD | TF_ONE_CARD);
    // The creation time is the moment passed in, not a fresh reading of the clock.
    EXPECT_TRUE(task.DTSet == kNow);
    EXPECT_TRUE(task.DTBegin == fields.begin);
    EXPECT_TRUE(task.DTOverdue == fields.end);
    EXPECT_EQ(task.Span, 60);
    EXPECT_EQ(task.Times, 3);
    EXPECT_EQ(task.CMD, "/usr/bin/true \"a b\"");
    EXPECT_EQ(task.CardText, " 喝水 ");
    EXPECT_EQ(task.AutoClose, 0);  // "自动关闭(秒)" not ticked: the card stays
    EXPECT_EQ(task.Alpha, 255);
    EXPECT_EQ(task.Animate, 1);
    EXPECT_EQ(task.Scheduled, 1);

    fields.autoClose = true;
    fields.autoCloseSeconds = 30;
    // runAtBegin stays ticked in the fields, so it is the builder that must drop the flag.
    fields.hasBegin = false;  // "在开始时间执行一次任务" counts only with a begin time
    outcome = BuildNewTask(fields, kNow);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.task->AutoClose, 30);
    EXPECT_FALSE(outcome.task->Has(TF_RUN_AT_BEGIN));
}

TEST(BuildNewTask, TimedTaskSkipsTheActionCheck) {
    NewTaskFields fields = CardEveryMinute();
    fields.hasCard = false;
    const NewTaskOutcome outcome = BuildTimedTask(fields, kNow);
    ASSERT_TRUE(outcome.ok());
    // The timing flag stands alone, since no card or command was chosen.
    EXPECT_EQ(outcome.task->Flags, TF_RELATIVE);
    // The expression is still checked and fails with the same text as in BuildNewTask.
    EXPECT_EQ(BuildTimedTask(Absolute("", "H"), kNow).error, "小时表达式错误，请核查!");
}
