/*
 * Checks the task list against a plain model of what it should show. The long random test applies
 * one change at a time both to the list and to a vector of expected rows, then compares every row
 * and cell. The shorter tests pin fixed texts, colours, widths, double clicks and the empty list's
 * text. The list is given raw task pointers, so in each test the tasks are kept alive by the test
 * itself for as long as they have rows.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <array>
#include <deque>
#include <random>

#include "scheduling/CZTask.h"
#include "scheduling/NextRunCodes.h"
#include "scheduling/TaskTexts.h"
#include "ui/CZTaskItemListCtrl.h"

namespace {

// Reads through the model and not the screen, so a test needs no shown window. Other roles, such
// as the tooltip, come back as text in the same way.
QString Cell(const CZTaskItemListCtrl& list, int row, int column, int role = Qt::DisplayRole) {
    return list.model()->data(list.model()->index(row, column), role).toString();
}

CZTask RelativeTask() {
    CZTask task;
    task.Flags = TF_RELATIVE | TF_CARD;
    task.Span = 60;
    task.Times = 5;
    task.CardText = "喝水";
    task.DTSet = CDateTime::FromParts(2026, 12, 15, 9, 0, 0);
    return task;
}

// A row as the list used to keep it: the five texts made when each notice came.
struct TextRow {
    // Borrowed from the test's own store of tasks; it also serves as the row's identity in
    // lookups.
    CZTask* task;
    std::array<QString, 5> texts;
    bool checked = false;
};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The texts stand in column order: action, next run, time set, end time or "N/A", timing. They are
// made at once, so later changes to the task do not reach them.
TextRow TextsAtNotice(CZTask* task) {
    return {task,
            {Q(GetActionText(*task, false)), Q(GetNextRunText(*task)), Q(task->DTSet.ToText("%c")),
             task->Has(TF_HAS_END) ? Q(task->DTOverdue.ToText("%c")) : QStringLiteral("N/A"),
             Q(GetTimingText(false, *task))}};
}

// Days stop at 28, which exists in every month. The order in which the arguments draw their
// numbers is up to the compiler, so one seed may give different dates elsewhere; the list and the
// expectation read the same task, so the comparison still holds.
CDateTime RandomTime(std::mt19937& random) {
    return CDateTime::FromParts(2026, 1 + static_cast<int>(random() % 12),
                                1 + static_cast<int>(random() % 28),
                                static_cast<int>(random() % 24), static_cast<int>(random() % 60),
                                static_cast<int>(random() % 60));
}

// The run state moves on as a timer would, with or without a notice about it.
void MoveRunState(std::mt19937& random, CZTask& task) {
    // These three fields change while a task is listed; the rest of a random task stays as it was
    // made.
    task.Armed = static_cast<std::int32_t>(random() % 2);
    task.Scheduled = static_cast<std::int32_t>(random() % 2);
    task.DTNext = RandomTime(random);
}

std::unique_ptr<CZTask> RandomTask(std::mt19937& random) {
    auto task = std::make_unique<CZTask>();
    static constexpr std::int32_t kActions[] = {0, TF_CARD, TF_COMMAND, TF_CARD | TF_COMMAND};
    // Timing is one of the two kinds, never both, while the action may be none, card, command or
    // both.
    task->Flags = kActions[random() % 4] | (random() % 2 ? TF_RELATIVE : TF_ABSOLUTE);
    if (random() % 2) task->Flags |= TF_HAS_END;
    task->DTSet = RandomTime(random);
    // Filled in even without TF_HAS_END, so that "N/A" has to come from the flag and not from an
    // empty time.
    task->DTOverdue = RandomTime(random);
    task->CMD = "notify-send";
    task->CardText = "喝水";
    MoveRunState(random, *task);
    return task;
}

// Compares the whole list after a step. The step number goes into each message, because with a
// fixed seed it leads back to the change that broke the list.
void ExpectSameRows(const CZTaskItemListCtrl& list, const std::vector<TextRow>& expected,
                    int step) {
    ASSERT_EQ(list.RowCount(), static_cast<int>(expected.size())) << "step " << step;
    for (int row = 0; row < list.RowCount(); ++row) {
        const TextRow& want = expected[static_cast<std::size_t>(row)];
        ASSERT_EQ(list.TaskAt(row), want.task) << "step " << step << " row " << row;
        // The lookup by task must be the exact inverse of TaskAt, also after rows above have been
        // removed and the rest have moved up.
        ASSERT_EQ(list.FindTaskRow(want.task), row) << "step " << step;
        ASSERT_EQ(list.IsRowChecked(row), want.checked) << "step " << step << " row " << row;
        for (int column = 0; column < 5; ++column) {
            ASSERT_EQ(Cell(list, row, column), want.texts[static_cast<std::size_t>(column)])
                << "step " << step << " row " << row << " column " << column;
        }
    }
}

}  // namespace

// Texts are made when the view asks, and loaded rows reach the view in one step: the list still
// shows what eager texts made at each notice showed, through random adds, arms, pauses, silent
// changes of run state, checks and removals, inside and outside a fill.
TEST(TaskList, RowsShowWhatTextsMadeAtEachNoticeShowed) {
    // The fixed seed makes a failing step come back on the next run of the same build.
    std::mt19937 random(20261215);
    CZTaskItemListCtrl list;
    list.SetupColumns();
    std::deque<std::unique_ptr<CZTask>> tasks;  // every task made, never freed before the end
    std::vector<TextRow> expected;
    bool filling = false;
    // Needs at least one expected row, as the remainder by zero is undefined. The first branch
    // below sees to that by adding a row whenever the list is empty.
    const auto randomRow = [&] { return static_cast<int>(random() % expected.size()); };
    for (int step = 0; step < 2000; ++step) {
        // Out of 100 draws about 30 add, 20 give notice, 10 pause, 12 change a task silently, 12
        // set a check, 4 delete a row, 3 delete the checked ones, 3 address a task that has gone
        // and 6 open or close a fill.
        const unsigned choice = random() % 100;
        if (choice < 30 || expected.empty()) {
            tasks.push_back(RandomTask(random));
            // The expected texts are fixed before the list gets the task; the new row must then
            // land at the end, where push_back has put its twin.
            expected.push_back(TextsAtNotice(tasks.back().get()));
            const int row = list.AddTaskRow(tasks.back().get());
            ASSERT_EQ(row, list.RowCount() - 1);
        } else if (choice < 50) {
            const int row = randomRow();
            CZTask* task = expected[static_cast<std::size_t>(row)].task;
            // The run state has to change before the notice, since the next-run text is made from
            // it.
            MoveRunState(random, *task);
            static constexpr int kCodes[] = {NR_OK, NR_NOT_TODAY, NR_EXPIRED, NR_BAD_TIMING};
            const int code = kCodes[random() % 4];
            // True means that the task had a row, and that holds also for the two codes that take
            // the row away.
            ASSERT_TRUE(list.UpdateTaskRow(task, code));
            // These two codes keep the row and renew its next-run text alone; the other two codes
            // drop the row.
            if (code == NR_OK || code == NR_NOT_TODAY)
                expected[static_cast<std::size_t>(row)].texts[1] = Q(GetNextRunText(*task));
            else
                expected.erase(expected.begin() + row);
        } else if (choice < 60) {
            const int row = randomRow();
            const bool automatic = random() % 2 != 0;
            list.SetPauseText(expected[static_cast<std::size_t>(row)].task, automatic);
            expected[static_cast<std::size_t>(row)].texts[1] =
                automatic ? QStringLiteral("暂停+自动执行") : QStringLiteral("暂停+手动执行");
        } else if (choice < 72) {
            // No notice follows and the expectation is left alone: the list must go on showing the
            // old next-run text even if it makes its texts later.
            MoveRunState(random, *expected[static_cast<std::size_t>(randomRow())].task);
        } else if (choice < 84) {
            const int row = randomRow();
            const bool checked = random() % 2 != 0;
            list.SetRowChecked(row, checked);
            // The check belongs to the row and not to its position, so it has to move up with the
            // row when one above it is deleted.
            expected[static_cast<std::size_t>(row)].checked = checked;
        } else if (choice < 88) {
            const int row = randomRow();
            list.DeleteRow(row);
            expected.erase(expected.begin() + row);
        } else if (choice < 91) {
            list.DeleteCheckedRows();
            // Removes the same rows and keeps the order of the others, as the list must.
            std::erase_if(expected, [](const TextRow& row) { return row.checked; });
        } else if (choice < 94) {
            // A task whose row has gone: its notices change nothing.
            CZTask* task = tasks[random() % tasks.size()].get();
            const auto listed = [&](const TextRow& row) { return row.task == task; };
            // The draw may hit a task that still has its row; such a step then changes nothing and
            // is only compared again.
            if (std::none_of(expected.begin(), expected.end(), listed)) {
                ASSERT_FALSE(list.UpdateTaskRow(task, NR_OK));
                list.SetPauseText(task, true);
            }
        } else {
            // The view knows every row outside a fill, and learns them all when one ends.
            filling ? list.EndFill() : list.BeginFill();
            filling = !filling;
        }
        ExpectSameRows(list, expected, step);
        if (!filling) {
            // Checked only outside a fill, because during one RowCount() may run ahead of what the
            // view has been told.
            ASSERT_EQ(list.verticalHeader()->count(), list.RowCount()) << step;
        }
    }
}

TEST(TaskList, RowTextsColoursAndTooltip) {
    CZTaskItemListCtrl list;
    list.SetupColumns();
    // Sized once and not grown afterwards: the list holds pointers to the elements, which a
    // reallocation would leave dangling. Eight rows are enough to see the colours come round
    // again.
    std::vector<CZTask> tasks(8, RelativeTask());
    for (CZTask& task : tasks) list.AddTaskRow(&task);

    EXPECT_EQ(Cell(list, 0, 0), "[提醒]");
    EXPECT_EQ(Cell(list, 0, 1), "今天不执行");  // announced, not yet armed
    EXPECT_EQ(Cell(list, 0, 2), QString::fromStdString(tasks[0].DTSet.ToText("%c")));
    EXPECT_EQ(Cell(list, 0, 3), "N/A");
    EXPECT_EQ(Cell(list, 0, 4), "[相对时间]\r\n");
    // The tooltip names the action together with its card text, even when asked for on the column
    // with the time.
    EXPECT_EQ(Cell(list, 0, 2, Qt::ToolTipRole), "[提醒]:喝水\r\n");
    const auto colour = [&](int row) {
        return list.model()->data(list.model()->index(row, 0), Qt::ForegroundRole).value<QColor>();
    };
    EXPECT_EQ(colour(0), QColor(160, 84, 60));
    // The text colour goes by row: row 1 differs from row 0, and row 7 is back at the colour of
    // row 0.
    EXPECT_EQ(colour(1), QColor(47, 92, 49));
    EXPECT_EQ(colour(7), colour(0));
    EXPECT_EQ(list.model()->data(list.model()->index(3, 2), Qt::BackgroundRole).value<QColor>(),
              QColor(228, 243, 254));
    EXPECT_EQ(list.model()->headerData(1, Qt::Horizontal).toString(), "下次执行");
    EXPECT_EQ(list.columnWidth(0), 120);
    EXPECT_GE(list.columnWidth(2), 170);
    // A time is never cut off.
    EXPECT_GE(list.columnWidth(1), list.fontMetrics().horizontalAdvance(Cell(list, 0, 2)));
}

TEST(TaskList, UpdatePauseAndRemove) {
    CZTaskItemListCtrl list;
    list.SetupColumns();
    CZTask first = RelativeTask();
    CZTask second = RelativeTask();
    // Never added to the list, so notices about it must find no row.
    CZTask stranger = RelativeTask();
    list.AddTaskRow(&first);
    list.AddTaskRow(&second);

    list.SetPauseText(&first, false);
    EXPECT_EQ(Cell(list, 0, 1), "暂停+手动执行");
    list.SetPauseText(&second, true);
    EXPECT_EQ(Cell(list, 1, 1), "暂停+自动执行");

    // Both flags and the next time are set before the notice; without them the cell would not show
    // the time.
    first.Armed = 1;
    first.Scheduled = 1;
    first.DTNext = CDateTime::FromParts(2026, 12, 15, 9, 1, 0);
    EXPECT_TRUE(list.UpdateTaskRow(&first, NR_OK));
    EXPECT_EQ(Cell(list, 0, 1), QString::fromStdString(first.DTNext.ToText("%c")));

    EXPECT_FALSE(list.UpdateTaskRow(&stranger, NR_OK));
    list.SetPauseText(&stranger, true);  // no row: nothing happens
    // Expiry takes the first task's row away, so the second moves from row 1 to row 0 and the
    // first can no longer be found.
    EXPECT_TRUE(list.UpdateTaskRow(&first, NR_EXPIRED));
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.FindTaskRow(&second), 0);
    EXPECT_EQ(list.FindTaskRow(&first), -1);

    list.SetRowChecked(0, true);
    std::vector<CZTask*> checked;
    list.CheckedTasks(checked);
    EXPECT_EQ(checked, std::vector<CZTask*>{&second});
}

TEST(TaskList, DoubleClickBelowTheRowsReportsMinusOne) {
    CZTaskItemListCtrl list;
    list.SetupColumns();
    // Tall enough for the point (300, 250) to lie in the viewport but below the single row.
    list.resize(700, 300);
    list.show();
    CZTask task = RelativeTask();
    list.AddTaskRow(&task);
    QSignalSpy spy(&list, &CZTaskItemListCtrl::RowDoubleClicked);
    // The row's place is asked of the view, so the test does not depend on header or row height.
    // The clicks go to the viewport, where item views receive their mouse events.
    const QPoint onRow = list.visualRect(list.model()->index(0, 2)).center();
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, onRow);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(300, 250));
    // Both double clicks are reported, in order: the row's index first, then -1 for the empty
    // area, so a receiver must check the value before using it as a row.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 0);
    EXPECT_EQ(spy.at(1).at(0).toInt(), -1);
}

TEST(TaskList, EmptyListShowsItsText) {
    CZTaskItemListCtrl list;
    list.SetupColumns();
    list.resize(400, 200);
    EXPECT_EQ(QString::fromUtf8(CZTaskItemListCtrl::kEmptyText),
              "There are no items to show in this view.");
    // The text is painted: the middle of the first line is no longer plain background.
    const QImage image = list.viewport()->grab().toImage();
    bool inked = false;
    // Scans the top 40 pixel rows, column by column, and stops at the first pixel that is not the
    // background colour.
    for (int x = 0; x < image.width() && !inked; ++x) {
        for (int y = 0; y < 40 && !inked; ++y) {
            inked = image.pixelColor(x, y) != QColor(228, 243, 254);
        }
    }
    EXPECT_TRUE(inked);
}
