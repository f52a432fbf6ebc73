/*
 * Drives the new-task dialog through its own widgets and checks the CZTask that comes out. A test
 * fills fields by click, text or key press, lets BuildTask check them, then collects the result
 * with TakeTask, or reads LastError when a check failed. Commands to be run at once go to a
 * callback given to the constructor, so nothing is really executed. Most tests never show the
 * dialog; the one about the Enter key does, because it needs focus.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "controls/qt/CCHeckEdit.h"
#include "controls/qt/CNumberEdit.h"
#include "platform/Clock.h"
#include "scheduling/CZTask.h"
#include "ui/CNewTaskDlg.h"

namespace {

// A clock a little ahead of the real one, so the pickers' opening time lies in the past.
class ClockAhead {
public:
    // The manual clock is set once and does not advance by itself. m_clock has to stay declared
    // before m_use, which is built on it and must be destroyed first.
    explicit ClockAhead(int seconds) : m_clock(std::time(nullptr) + seconds), m_use(m_clock) {}

private:
    ManualClock m_clock;
    ScopedClock m_use;
};

}  // namespace

TEST(NewTaskDlg, OpensWithRelativeFieldsOnly) {
    CNewTaskDlg dialog;
    EXPECT_TRUE(dialog.m_relative->isChecked());
    EXPECT_TRUE(dialog.m_span->isEnabled());
    EXPECT_TRUE(dialog.m_times->isEnabled());
    EXPECT_FALSE(dialog.m_hourExpr->isEnabled());
    EXPECT_FALSE(dialog.m_minutes->isEnabled());
    EXPECT_FALSE(dialog.m_begin->isEnabled());
    EXPECT_FALSE(dialog.m_runAtBegin->isEnabled());
    EXPECT_FALSE(dialog.m_end->isEnabled());
    EXPECT_FALSE(dialog.m_command->isEnabled());
    EXPECT_FALSE(dialog.m_runNow->isEnabled());
    // isHidden() is asked because the dialog is never shown here: isVisible() would be false for
    // every child, whatever the dialog had done with it.
    EXPECT_TRUE(dialog.m_cardText->isHidden());
    EXPECT_EQ(dialog.m_span->text(), "2");
    EXPECT_EQ(dialog.m_begin->displayFormat(), "yyyy-MM-dd   HH:mm:ss");

    // Switching to absolute timing swaps which fields are enabled. The card, command and begin
    // boxes each open up their own fields in the same way.
    dialog.m_absolute->click();
    EXPECT_TRUE(dialog.m_hourExpr->isEnabled());
    EXPECT_FALSE(dialog.m_span->isEnabled());
    dialog.m_hasCard->click();
    EXPECT_FALSE(dialog.m_cardText->isHidden());
    dialog.m_hasCommand->click();
    EXPECT_TRUE(dialog.m_runNow->isEnabled());
    dialog.m_hasBegin->click();
    EXPECT_TRUE(dialog.m_runAtBegin->isEnabled());
}

// The cases also pin the order of the checks. The timing cases choose no action at all and still
// report the timing error, so timing is checked before "nothing to do".
TEST(NewTaskDlg, ReportsTheFirstFailingCheck) {
    struct Case {
        const char* name;
        std::function<void(CNewTaskDlg&)> fill;
        const char* error;
    };
    const Case cases[] = {
        {"nothing to do", [](CNewTaskDlg&) {}, "请至少选择一项要执行的任务"},
        {"empty card",
         [](CNewTaskDlg& d) {
             // The command is filled in properly, which leaves the missing card text as the one
             // thing wrong.
             d.m_hasCard->click();
             d.m_hasCommand->click();
             d.m_command->setText("ls");
         },
         "请填写要提示的信息"},
        {"blank command",
         [](CNewTaskDlg& d) {
             d.m_hasCommand->click();
             d.m_command->setText("   ");
         },
         "执行的命令不能为空"},
        {"no hour", [](CNewTaskDlg& d) { d.m_absolute->click(); },
         "小时表达式必须填写!\r\n日期表达式可以不填写"},
        {"bare hour",
         [](CNewTaskDlg& d) {
             d.m_absolute->click();
             d.m_hourExpr->setText("H");
         },
         "小时表达式错误，请核查!"},
        {"begin passed",
         [](CNewTaskDlg& d) {
             // The hour expression is left empty as well, yet the begin time is what gets
             // reported: it is checked before the expressions.
             d.m_hasBegin->click();
             d.m_absolute->click();
         },
         "开始时间已经过去了"},
        {"end passed", [](CNewTaskDlg& d) { d.m_hasEnd->click(); }, "结束时间已经过去了"},
    };
    const ClockAhead ahead(5);
    for (const Case& c : cases) {
        CNewTaskDlg dialog;
        c.fill(dialog);
        EXPECT_FALSE(dialog.BuildTask()) << c.name;
        EXPECT_EQ(dialog.LastError(), QString::fromUtf8(c.error)) << c.name;
        // A failed build must leave no half-made task to be taken, and the dialog must stay usable
        // for another try.
        EXPECT_EQ(dialog.TakeTask(), nullptr) << c.name;
        EXPECT_TRUE(dialog.isEnabled());
    }
}

TEST(NewTaskDlg, BuildsARelativeCardTask) {
    CNewTaskDlg dialog;
    // The field opens with "2", so without clearing it the typed digits would be added to that
    // number. Key clicks pass through the field's own key handling, which setText() would skip.
    dialog.m_span->setText("");
    QTest::keyClicks(dialog.m_span, "30");
    dialog.m_hasCard->click();
    dialog.m_autoClose->click();
    dialog.m_cardText->setPlainText("起来走走");
    ASSERT_TRUE(dialog.BuildTask()) << dialog.LastError().toStdString();
    const std::unique_ptr<CZTask> task = dialog.TakeTask();
    ASSERT_TRUE(task);
    // An exact comparison: automatic closing adds no flag of its own and shows up only as the 5 in
    // AutoClose.
    EXPECT_EQ(task->Flags, TF_RELATIVE | TF_CARD);
    EXPECT_EQ(task->Span, 30);
    EXPECT_EQ(task->Times, 1);
    EXPECT_EQ(task->AutoClose, 5);
    EXPECT_EQ(task->CardText, "起来走走");
    EXPECT_EQ(task->Scheduled, 1);
}

TEST(NewTaskDlg, RunNowHandsTheTrimmedCommandOn) {
    std::string ran;
    CNewTaskDlg dialog(nullptr, [&](const CZTask& task) { ran = task.CMD; });
    dialog.m_hasCommand->click();
    dialog.m_command->setText("   ");
    dialog.RunCommandNow();
    EXPECT_TRUE(ran.empty());
    // Only the start is compared, because the message goes on after the line break.
    EXPECT_TRUE(dialog.LastError().startsWith("执行的命令不能为空\n"));
    // The leading blanks and the trailing ideographic space (U+3000) are cut off, while the quotes
    // and the blank inside the file name must survive.
    dialog.m_command->setText("  xdg-open \"/tmp/周报 2026.txt\"\u3000");
    dialog.RunCommandNow();
    EXPECT_EQ(ran, "xdg-open \"/tmp/周报 2026.txt\"");
    // A no-break space is no white space to the run either: it is handed on as it stands.
    dialog.m_command->setText("\u00A0");
    dialog.RunCommandNow();
    EXPECT_EQ(ran, "\u00A0");
}

TEST(NewTaskDlg, EnterAddsTheTaskAndNeverRunsTheCommand) {
    const struct {
        const char* name;
        std::function<QWidget*(CNewTaskDlg&)> field;
    } cases[] = {
        {"interval", [](CNewTaskDlg& d) -> QWidget* { return d.m_span; }},
        {"command", [](CNewTaskDlg& d) -> QWidget* { return d.m_command; }},
        {"begin picker",
         [](CNewTaskDlg& d) -> QWidget* {
             // The latest time the picker allows keeps the begin check from rejecting the task, so
             // Enter can be seen to accept the dialog.
             d.m_begin->setDateTime(d.m_begin->maximumDateTime());
             d.m_hasBegin->click();
             return d.m_begin;
         }},
        {"the C button", [](CNewTaskDlg& d) -> QWidget* { return d.m_runNow; }},
    };
    for (const auto& c : cases) {
        std::string ran;
        CNewTaskDlg dialog(nullptr, [&](const CZTask& task) { ran = task.CMD; });
        dialog.m_hasCommand->click();
        dialog.m_command->setText("true");
        dialog.m_hasCard->click();
        dialog.m_cardText->setPlainText("喝水");
        // Fetched before the dialog is shown, since the begin picker's case also changes fields on
        // the way.
        QWidget* field = c.field(dialog);
        dialog.show();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        // Enter has to go the whole way: the dialog is accepted, a task is ready to take, and the
        // run callback was not called, even with the focus on the run button itself.
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        EXPECT_NE(dialog.TakeTask(), nullptr) << c.name;
        EXPECT_TRUE(ran.empty()) << c.name << " ran " << ran;
    }
}

TEST(NewTaskDlg, DateFieldTakesTheLunarLettersAndExplainsEveryVariable) {
    CNewTaskDlg dialog;
    dialog.m_absolute->click();
    // The date field drops the x, the R and the q and keeps the rest, giving "m==8&&d==15". The
    // hour field below keeps digits but no m or j, so "2m0j" becomes "20".
    QTest::keyClicks(dialog.m_dateExpr, "m==8&&dx==15Rq");
    EXPECT_EQ(dialog.m_dateExpr->text(), "m==8&&d==15");
    QTest::keyClicks(dialog.m_hourExpr, "2m0j");
    EXPECT_EQ(dialog.m_hourExpr->text(), "20");
    dialog.m_hasCard->click();
    dialog.m_cardText->setPlainText("赏月");
    ASSERT_TRUE(dialog.BuildTask()) << dialog.LastError().toStdString();
    // Each part gets its own parentheses, the hour list becomes a set after H=, and a single &
    // joins the two.
    EXPECT_EQ(dialog.TakeTask()->ExpDT, "(m==8&&d==15)&(H={20})");

    const QString tip = dialog.m_dateExpr->toolTip();
    // Each variable must start a line of the tooltip and be followed by a blank; a letter
    // somewhere inside a word does not count.
    for (const char* variable : {"Y", "M", "D", "W", "y", "m", "d", "r", "n", "j"}) {
        EXPECT_TRUE(tip.contains(QStringLiteral("\n") + variable + " ")) << variable;
    }
    EXPECT_TRUE(dialog.m_hourExpr->toolTip().isEmpty());
}
