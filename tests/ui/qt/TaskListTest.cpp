#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "scheduling/CZTask.h"
#include "scheduling/NextRunCodes.h"
#include "ui/CZTaskItemListCtrl.h"

namespace {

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

}  // namespace

TEST(TaskList, RowTextsColoursAndTooltip) {
    CZTaskItemListCtrl list;
    list.SetupColumns();
    std::vector<CZTask> tasks(8, RelativeTask());
    for (CZTask& task : tasks) list.AddTaskRow(&task);

    EXPECT_EQ(Cell(list, 0, 0), "[提醒]");
    EXPECT_EQ(Cell(list, 0, 1), "今天不执行");  // announced, not yet armed
    EXPECT_EQ(Cell(list, 0, 2), QString::fromStdString(tasks[0].DTSet.ToText("%c")));
    EXPECT_EQ(Cell(list, 0, 3), "N/A");
    EXPECT_EQ(Cell(list, 0, 4), "[相对时间]\r\n");
    EXPECT_EQ(Cell(list, 0, 2, Qt::ToolTipRole), "[提醒]:喝水\r\n");
    const auto colour = [&](int row) {
        return list.model()->data(list.model()->index(row, 0), Qt::ForegroundRole).value<QColor>();
    };
    EXPECT_EQ(colour(0), QColor(160, 84, 60));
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
    CZTask stranger = RelativeTask();
    list.AddTaskRow(&first);
    list.AddTaskRow(&second);

    list.SetPauseText(&first, false);
    EXPECT_EQ(Cell(list, 0, 1), "暂停+手动执行");
    list.SetPauseText(&second, true);
    EXPECT_EQ(Cell(list, 1, 1), "暂停+自动执行");

    first.Armed = 1;
    first.Scheduled = 1;
    first.DTNext = CDateTime::FromParts(2026, 12, 15, 9, 1, 0);
    EXPECT_TRUE(list.UpdateTaskRow(&first, NR_OK));
    EXPECT_EQ(Cell(list, 0, 1), QString::fromStdString(first.DTNext.ToText("%c")));

    EXPECT_FALSE(list.UpdateTaskRow(&stranger, NR_OK));
    list.SetPauseText(&stranger, true);  // no row: nothing happens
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
    list.resize(700, 300);
    list.show();
    CZTask task = RelativeTask();
    list.AddTaskRow(&task);
    QSignalSpy spy(&list, &CZTaskItemListCtrl::RowDoubleClicked);
    const QPoint onRow = list.visualRect(list.model()->index(0, 2)).center();
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, onRow);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(300, 250));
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
    for (int x = 0; x < image.width() && !inked; ++x) {
        for (int y = 0; y < 40 && !inked; ++y) {
            inked = image.pixelColor(x, y) != QColor(228, 243, 254);
        }
    }
    EXPECT_TRUE(inked);
}
