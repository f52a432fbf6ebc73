/*
 * Drives the main window from outside: tasks come from a prepared store or through the live task
 * manager, then keys, clicks and menus act on them. The checks follow the effect through the list,
 * the card board, the two labels and the recorded prompts, and often down to the store file. Those
 * that count stored rows destroy the window first. Tests that aim at list cells or compare
 * geometry show the window beforehand, while the others work on a hidden one.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "calendar/qt/CCalendar.h"
#include "cards/qt/CCardBoard.h"
#include "cards/qt/CNoteWnd.h"
#include "cards/qt/CNoteWndMap.h"
#include "controls/qt/CLabel.h"
#include "controls/qt/CXAnalogClock.h"
#include "platform/SingleInstanceLock.h"
#include "runtime/StoreTestSupport.h"
#include "scheduling/NextRun.h"
#include "ui/qt/TockwellDlgFixture.h"
#include "webpanel/qt/CADCtrl.h"

TEST_F(TockwellDlgTest, EmptyStoreShowsTheTemplateStatus) {
    CTockwellDlg& dialog = Open();
    // The window opens with a text of another form than the 任务数:【n】 one that the tests below see
    // once tasks have been counted.
    EXPECT_EQ(dialog.StatusLine()->text(), "总任务：0   过期任务：0");
    EXPECT_EQ(dialog.StateLabel()->text(), "任务状态良好");
    EXPECT_EQ(dialog.TaskList()->RowCount(), 0);
    EXPECT_EQ(dialog.ViewMode(), CTockwellDlg::kViewTaskList);
    EXPECT_TRUE(m_prompts.told.empty());
    EXPECT_TRUE(dialog.StartedUp());
}

TEST_F(TockwellDlgTest, TaskThatExpiredWhileClosedLandsOnTheBoard) {
    std::vector<std::unique_ptr<CZTask>> tasks;
    // Its only run was due at 08:00:02 on that day, so loading finds it expired.
    tasks.push_back(CardTask(CDateTime::FromParts(2020, 1, 1, 8), 2, 1));
    StoreTasks(std::move(tasks));
    CTockwellDlg& dialog = Open();
    EXPECT_EQ(dialog.TaskList()->RowCount(), 0);
    EXPECT_EQ(dialog.CardBoard()->GetCardCount(), 1);
    EXPECT_EQ(dialog.ViewMode(), CTockwellDlg::kViewCardBoard);
    EXPECT_FALSE(dialog.CardBoard()->isHidden());
    EXPECT_TRUE(dialog.TaskList()->isHidden());
    EXPECT_EQ(dialog.StateLabel()->text(), "有过期任务，查看");
    EXPECT_EQ(dialog.StatusLine()->text(), "任务数:【0】  过期任务: 【1】");
    // Loading also took the expired task out of the file, so a later start has no such row to
    // load.
    m_dialog.reset();
    EXPECT_EQ(StoredCount(), 0u);
}

TEST_F(TockwellDlgTest, StoredTasksAreListedArmedAndCountedOnceLoaded) {
    const CDateTime now = CDateTime::Now();
    std::vector<std::unique_ptr<CZTask>> tasks;
    tasks.push_back(CardTask(now, 3600, 5));
    // It stands between the two live tasks, so the rows after it have to close up when it leaves.
    tasks.push_back(CardTask(CDateTime::FromParts(2020, 1, 1, 8), 2, 1));  // expired meanwhile
    tasks.push_back(CardTask(now, 7200, 5));
    StoreTasks(std::move(tasks));
    CTockwellDlg& dialog = Open();
    CZTaskItemListCtrl* list = dialog.TaskList();
    ASSERT_EQ(list->RowCount(), 2);
    // The view learned of the rows the load left, all at once.
    EXPECT_EQ(list->verticalHeader()->count(), 2);
    for (int row = 0; row < 2; ++row) {
        // The list hands out a task pointer per row; Snapshot fetches the manager's state of that
        // task, which the cell text must match.
        const CZTask armed = dialog.TaskManager().Snapshot(list->TaskAt(row));
        // Row 0 must hold the span 3600 and row 1 the span 7200, which shows that stored order
        // survives the removal between them.
        EXPECT_EQ(armed.Span, 3600 * (row + 1));
        EXPECT_EQ(NextRunCell(row), QString::fromStdString(armed.DTNext.ToText("%c")));
    }
    EXPECT_EQ(dialog.StatusLine()->text(), "任务数:【2】  过期任务: 【1】");
}

TEST_F(TockwellDlgTest, DeletingTheLastCardRestoresTheStateLabel) {
    std::vector<std::unique_ptr<CZTask>> tasks;
    tasks.push_back(CardTask(CDateTime::FromParts(2020, 1, 1, 8), 2, 1));
    StoreTasks(std::move(tasks));
    CTockwellDlg& dialog = Open();
    CCardBoard* board = dialog.CardBoard();
    // The window is not shown in this test, so the board gets a definite size before the card's
    // rectangle is read.
    board->resize(600, 400);
    const CardItem* card = board->Cards().front();
    // Card rectangles count from the board's contents area, while mouse events count from the
    // widget's corner. The contents offset is added to get from one to the other, and 10 and 5
    // pixels reach into the card's title.
    const QPoint title =
        QPoint(card->rect.left + 10, card->rect.top + 5) + board->contentsRect().topLeft();
    QTest::mousePress(board, Qt::RightButton, {}, title);
    // The menu does not block: mousePress has returned while it is open, and it can be found as a
    // child of the board.
    QMenu* menu = board->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    // The first action deletes the card. Triggering an action from code does not close its menu,
    // hence the hide that follows.
    menu->actions().front()->trigger();
    menu->hide();
    EXPECT_EQ(board->GetCardCount(), 0);
    EXPECT_EQ(dialog.StatusLine()->text(), "任务数:【0】  过期任务: 【0】");
    EXPECT_EQ(dialog.StateLabel()->text(), "任务状态良好");
}

TEST_F(TockwellDlgTest, CtrlDRemovesTheCheckedRowsOnlyAfterYes) {
    CTockwellDlg& dialog = Open();
    AddLiveTasks(4);
    CZTaskItemListCtrl* list = dialog.TaskList();
    CZTask* kept = list->TaskAt(2);
    // The kept row lies between checked ones to catch shifting indexes. Removing by number in
    // rising order would take row 0, and then index 1 would already be the former row 2, the one
    // to keep.
    for (int row : {0, 1, 3}) list->SetRowChecked(row, true);

    m_prompts.yes = false;
    CtrlKey(Qt::Key_D);
    EXPECT_EQ(list->RowCount(), 4);
    ASSERT_EQ(m_prompts.questions.size(), 1u);
    EXPECT_EQ(m_prompts.questions[0], "Remove Task|Remove Tasks?\n");

    // The refusal left the rows checked, so the same key now acts on the same three tasks.
    m_prompts.yes = true;
    CtrlKey(Qt::Key_D);
    ASSERT_EQ(list->RowCount(), 1);
    // Compares the pointer, not only the count: the surviving task must be the very object that
    // was unchecked.
    EXPECT_EQ(list->TaskAt(0), kept);
    EXPECT_EQ(dialog.StatusLine()->text(), "任务数:【1】  过期任务: 【0】");
    m_dialog.reset();
    EXPECT_EQ(StoredCount(), 1u);
}

TEST_F(TockwellDlgTest, ASnoozedCardBecomesAListedAndStoredTaskOfItsText) {
    CTockwellDlg& dialog = Open();
    AddLiveTasks(1);
    CZTaskItemListCtrl* list = dialog.TaskList();
    // Asks for the card directly, so the test need not wait an hour for the task's first run.
    dialog.OnCardRequested(list->TaskAt(0));
    CNoteWndMap* cards = CNoteWndMap::ForMainWindow();
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->CardCount(), 1u);
    // Cards are grouped under their task's creation time in seconds since 1900. For present dates
    // that is about 3.9 billion, which fits an unsigned 32-bit number but not a signed one.
    const auto key = static_cast<std::uint32_t>(SecondsSince1900(list->TaskAt(0)->DTSet));
    ASSERT_NE(cards->CardsOf(key), nullptr);
    CNoteWnd* card = cards->CardsOf(key)->front();
    ASSERT_NE(card->ContextMenu(), nullptr);
    // The first entry of the card's menu is a submenu of delays, and its first entry is the
    // shortest one used here.
    QMenu* later = card->ContextMenu()->actions().front()->menu();
    later->actions().front()->trigger();  // 5 分钟
    // Deferred deletes are delivered from an event loop and the test body runs none, so they are
    // sent by hand before the cards are counted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(cards->CardCount(), 0u);
    ASSERT_EQ(list->RowCount(), 2);
    const CZTask* snoozed = list->TaskAt(1);
    // Five minutes are 5 * 60 = 300 seconds, and the snoozed task runs just once, whatever the
    // original's Times of 5.
    EXPECT_EQ(snoozed->Span, 300);
    EXPECT_EQ(snoozed->Times, 1);
    EXPECT_EQ(snoozed->CardText, "看日程");
    // Being listed is not enough: without arming, the snoozed card would not come back.
    EXPECT_EQ(dialog.TaskManager().Snapshot(snoozed).Armed, 1);
    m_dialog.reset();
    EXPECT_EQ(StoredCount(), 2u);
}

TEST_F(TockwellDlgTest, DeleteInTheListAsksAndRemovesTheCheckedRowsAsCtrlDDoes) {
    CTockwellDlg& dialog = Open();
    AddLiveTasks(3);
    CZTaskItemListCtrl* list = dialog.TaskList();
    CZTask* kept = list->TaskAt(1);
    for (int row : {0, 2}) list->SetRowChecked(row, true);

    m_prompts.yes = true;
    // The key goes to the list itself without a modifier; the question must be word for word the
    // one that Ctrl+D asks.
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_EQ(m_prompts.questions.size(), 1u);
    EXPECT_EQ(m_prompts.questions[0], "Remove Task|Remove Tasks?\n");
    ASSERT_EQ(list->RowCount(), 1);
    EXPECT_EQ(list->TaskAt(0), kept);
}

TEST_F(TockwellDlgTest, CtrlDThatTheStoreRefusesKeepsEveryCheckedTaskAndSaysSo) {
    std::vector<std::unique_ptr<CZTask>> tasks;
    for (int i = 0; i < 3; ++i) tasks.push_back(CardTask(CDateTime::Now(), 3600 + i, 5));
    // The refused task is the last of three, so the other two could already be gone when the
    // refusal comes. The removal must be all or nothing, in the list, the manager and the file.
    tasks[2]->CardText = "不能删";
    StoreTasks(std::move(tasks));
    // The refusal is placed in the store file itself, so it has to follow StoreTasks, which
    // creates the table.
    RefuseDeletingWhere(StorePath(), "OLD.CardText = '不能删'");
    CTockwellDlg& dialog = Open();
    CZTaskItemListCtrl* list = dialog.TaskList();
    ASSERT_EQ(list->RowCount(), 3);
    for (int row = 0; row < 3; ++row) list->SetRowChecked(row, true);

    m_prompts.yes = true;
    CtrlKey(Qt::Key_D);
    EXPECT_EQ(list->RowCount(), 3);
    EXPECT_EQ(dialog.TaskManager().TaskCount(), 3u);
    // One message covers the whole batch, not one for each checked task.
    ASSERT_EQ(m_prompts.told.size(), 1u);
    EXPECT_TRUE(m_prompts.told[0].startsWith("任务无法删除")) << m_prompts.told[0].toStdString();
    m_dialog.reset();
    // Read back from the file: the two tasks that could have been deleted must be there as well.
    EXPECT_EQ(StoredCount(), 3u);
}

TEST_F(TockwellDlgTest, CtrlPPausesCheckedArmedTasks) {
    CTockwellDlg& dialog = Open();
    AddLiveTasks(2);
    CZTaskItemListCtrl* list = dialog.TaskList();
    // The unchecked row's text is kept as a baseline, to show that pausing leaves it alone.
    const QString running = NextRunCell(1);
    list->SetRowChecked(0, true);

    m_prompts.pauseAnswer = -1;  // a non-digit answer or Cancel
    CtrlKey(Qt::Key_P);
    EXPECT_NE(NextRunCell(0), "暂停+手动执行");

    // Zero pauses with no time to resume by itself: the cell says so and Armed drops to 0 until
    // Ctrl+R.
    m_prompts.pauseAnswer = 0;
    CtrlKey(Qt::Key_P);
    EXPECT_EQ(NextRunCell(0), "暂停+手动执行");
    EXPECT_EQ(NextRunCell(1), running);
    EXPECT_EQ(dialog.TaskManager().Snapshot(list->TaskAt(0)).Armed, 0);

    // Row 0 is still checked after the pause, so Ctrl+R finds it without another SetRowChecked.
    CtrlKey(Qt::Key_R);  // resume by hand
    EXPECT_EQ(dialog.TaskManager().Snapshot(list->TaskAt(0)).Armed, 1);
    EXPECT_NE(NextRunCell(0), "暂停+手动执行");
}

TEST_F(TockwellDlgTest, CtrlRRearmsEachCheckedTaskOnce) {
    CTockwellDlg& dialog = Open();
    AddLiveTasks(1);
    // A task with no run left today stays unarmed, so every arm computes and reports anew.
    auto notToday = std::make_unique<CZTask>();
    notToday->DTSet = CDateTime::Now();
    notToday->Flags = TF_ABSOLUTE | TF_CARD;
    notToday->ExpDT = "H={25}";
    notToday->CardText = "看日程";
    ASSERT_TRUE(dialog.TaskManager().AddTask(std::move(notToday), true));
    // The row is checked before the spy exists, so a change reported by the checking itself is not
    // counted.
    dialog.TaskList()->SetRowChecked(1, true);
    // Every arm rewrites the row's next-run cell.
    QSignalSpy rewritten(dialog.TaskList()->model(), &QAbstractItemModel::dataChanged);
    CtrlKey(Qt::Key_R);
    // Arming the task twice, or arming the unchecked row 0 too, would raise the count above one.
    ASSERT_EQ(rewritten.count(), 1);
    // The first argument of dataChanged is the top left index of the changed range.
    EXPECT_EQ(rewritten[0][0].value<QModelIndex>().row(), 1);
}

TEST_F(TockwellDlgTest, PausePromptFindsItsTaskAgainAfterwards) {
    CTockwellDlg& dialog = Open();
    dialog.show();
    AddLiveTasks(1);
    CZTaskItemListCtrl* list = dialog.TaskList();
    // This pointer is for the expiry call inside the prompt; the task leaves the list there, so
    // nothing after that looks at it.
    CZTask* asked = list->TaskAt(0);
    m_prompts.pauseAnswer = 0;
    m_prompts.duringPause = [&] {
        // The task expires while the prompt is open, and another one is made.
        dialog.OnTaskArmed(NR_EXPIRED, asked);
        AddLiveTasks(1);
    };
    // The whole callback runs inside this call, since the prompt opens during the double click.
    DoubleClick(0, 1);
    ASSERT_EQ(m_prompts.pauseQuestions, 1);
    // The one row is the new task, now at the place of the old. A window that remembered the row
    // number would pause this one by mistake, so the answer of 0 must be dropped.
    ASSERT_EQ(list->RowCount(), 1);
    EXPECT_EQ(dialog.TaskManager().Snapshot(list->TaskAt(0)).Armed, 1);
    EXPECT_NE(NextRunCell(0), "暂停+手动执行");
}

TEST_F(TockwellDlgTest, OnlyALeftDoubleClickOnARowsCellAsksToPause) {
    CTockwellDlg& dialog = Open();
    dialog.show();
    AddLiveTasks(1);
    const QRect firstCell = dialog.TaskList()->visualRect(dialog.TaskList()->model()->index(0, 0));
    // The check box takes the left end of the first cell: 10 pixels in hits it, the centre of the
    // same cell does not. Clicking the box is for checking the row and must not ask.
    const struct {
        const char* name;
        Qt::MouseButton button;
        QPoint at;
        int questions;
    } cases[] = {
        {"left on a cell", Qt::LeftButton, firstCell.center(), 1},
        {"right on a cell", Qt::RightButton, firstCell.center(), 0},
        {"middle on a cell", Qt::MiddleButton, firstCell.center(), 0},
        {"left on the check box", Qt::LeftButton,
         QPoint(firstCell.left() + 10, firstCell.center().y()), 0},
    };
    for (const auto& c : cases) {
        // All cases share one window, so the counter starts over each time. The scripted answer
        // stays -1, which leaves the task unpaused and its row in place for the next case.
        m_prompts.pauseQuestions = 0;
        QTest::mouseDClick(dialog.TaskList()->viewport(), c.button, {}, c.at);
        EXPECT_EQ(m_prompts.pauseQuestions, c.questions) << c.name;
    }
}

TEST_F(TockwellDlgTest, CtrlTabCyclesTheViews) {
    CTockwellDlg& dialog = Open();
    // The key is sent to the task list even while another view covers for it, and the cycle still
    // goes on: list, board, calendar, list.
    CtrlKey(Qt::Key_Tab);
    EXPECT_EQ(dialog.ViewMode(), CTockwellDlg::kViewCardBoard);
    EXPECT_TRUE(dialog.TaskList()->isHidden());
    CtrlKey(Qt::Key_Tab);
    EXPECT_EQ(dialog.ViewMode(), CTockwellDlg::kViewCalendar);
    EXPECT_TRUE(dialog.CardBoard()->isHidden());
    EXPECT_FALSE(dialog.Calendar()->isHidden());
    CtrlKey(Qt::Key_Tab);
    EXPECT_EQ(dialog.ViewMode(), CTockwellDlg::kViewTaskList);
    EXPECT_TRUE(dialog.Calendar()->isHidden());
    EXPECT_FALSE(dialog.TaskList()->isHidden());
}

TEST_F(TockwellDlgTest, ResizingStretchesThePanelsAndKeepsTheBottomStrip) {
    CTockwellDlg& dialog = Open();
    dialog.show();
    // The places are taken before resizing, so the checks need only the differences and no fixed
    // pixel positions.
    const QRect list = dialog.TaskList()->geometry();
    const QRect state = dialog.StateLabel()->geometry();
    const QRect status = dialog.StatusLine()->geometry();
    const QRect clock = dialog.Clock()->geometry();
    const QRect web = dialog.WebPanel()->geometry();
    dialog.resize(dialog.width() + 200, dialog.height() + 120);
    // Adjusting by (0, 0, 200, 120) moves only the right and bottom edges, so the list takes up
    // all the added space.
    EXPECT_EQ(dialog.TaskList()->geometry(), list.adjusted(0, 0, 200, 120));
    // The hidden views follow too, so switching views later finds them already at the right size.
    EXPECT_EQ(dialog.CardBoard()->geometry(), dialog.TaskList()->geometry());
    EXPECT_EQ(dialog.Calendar()->geometry(), dialog.TaskList()->geometry());
    // Moves both the top and the bottom edge down by 120 and only the right edge by 200: the label
    // sinks and widens but keeps its height.
    EXPECT_EQ(dialog.StateLabel()->geometry(), state.adjusted(0, 120, 200, 120));
    EXPECT_EQ(dialog.StatusLine()->geometry(), status.adjusted(0, 0, 200, 0));
    // The clock and the web panel keep their sizes at the two ends of the strip.
    EXPECT_EQ(dialog.Clock()->geometry(), clock.translated(0, 120));
    EXPECT_EQ(dialog.WebPanel()->geometry(), web.translated(200, 120));
    EXPECT_LE(dialog.Clock()->geometry().right(), dialog.StateLabel()->geometry().left());
    EXPECT_GE(dialog.WebPanel()->geometry().left(), dialog.StateLabel()->geometry().right());
    // Everything of the bottom strip stays below the list (the web panel's place starts one
    // dialog unit above the list's bottom in the template) and inside the window.
    const QRect listNow = dialog.TaskList()->geometry().adjusted(0, 0, 0, -3);
    for (const QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The three views share the list's area and the status line is not part of the strip.
        // Children that are windows have positions on the screen, which cannot be compared with
        // places inside the dialog.
        if (child == dialog.TaskList() || child == dialog.CardBoard() ||
            child == dialog.Calendar() || child == dialog.StatusLine() || child->isWindow()) {
            continue;
        }
        EXPECT_FALSE(child->geometry().intersects(listNow)) << child->metaObject()->className();
        EXPECT_TRUE(dialog.rect().contains(child->geometry())) << child->metaObject()->className();
    }
}

TEST_F(TockwellDlgTest, TheWindowShrinksNoSmallerThanItsTemplate) {
    CTockwellDlg& dialog = Open();
    dialog.show();
    const QSize opened = dialog.size();
    // A resize below a widget's minimum size is held at that minimum, so the size staying as
    // opened shows that the window starts at its smallest.
    dialog.resize(120, 90);
    EXPECT_EQ(dialog.size(), opened);
    for (const QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Child windows have sizes of their own that do not depend on the dialog's layout.
        if (child->isWindow()) continue;
        EXPECT_GT(child->width(), 0) << child->metaObject()->className();
        EXPECT_GT(child->height(), 0) << child->metaObject()->className();
    }
}

TEST_F(TockwellDlgTest, QuitAsksFirst) {
    CTockwellDlg& dialog = Open();
    dialog.show();
    m_prompts.yes = false;
    // Escape has its own caption, QUIT, while Ctrl+Q asks under Quit; the captions tell the two
    // ways out apart.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(m_prompts.questions.back(), "QUIT|Quit?");
    m_prompts.yes = true;
    CtrlKey(Qt::Key_Q);
    EXPECT_EQ(m_prompts.questions.back(), "Quit|Quit?");
    EXPECT_FALSE(dialog.isVisible());
    // Quitting ends the dialog as accepted, not as the rejection that Escape means in a plain
    // QDialog.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(TockwellDlgTest, ASecondCopySaysSoAndStopsBeforeTheStore) {
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        GTEST_SKIP() << "the X11 hot key decides there";
    }
    // Without X11 a per-user lock tells that another copy runs; this test holds it first. No
    // other test claims the hot key, so the window's own attempt is the first in this process.
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    // The lock's default path follows this variable, so pointing it at the scratch folder keeps a
    // copy running on the same desktop out of the test. It must be set before both the lock and
    // the window look it up.
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(m_dir));
    SingleInstanceLock firstCopy(SingleInstanceLock::DefaultPath());
    ASSERT_TRUE(firstCopy.Held());
    // Built without Open, whose options leave the hot key unclaimed; the true here makes the
    // window try for it.
    m_dialog = std::make_unique<CTockwellDlg>(CTockwellDlg::Options{StorePath(), true, &m_prompts});
    qputenv("XDG_RUNTIME_DIR", runtimeDir);

    EXPECT_FALSE(m_dialog->StartedUp());
    // The refusal is told once, and the window object still exists, so a caller has to ask
    // StartedUp before going on.
    ASSERT_EQ(m_prompts.told.size(), 1u);
    EXPECT_EQ(m_prompts.told[0], "Failed to Register Global Hot Key\n【CTRL+SHIFT+ALT+H】\n");
    // An ordinary start makes this file when it is absent, so its absence shows that startup ended
    // before the store was touched.
    EXPECT_FALSE(std::filesystem::exists(StorePath()));
}

TEST_F(TockwellDlgTest, StoredRowsWithoutAUsableCreationTimeAreReportedOnceAndKept) {
    std::vector<std::unique_ptr<CZTask>> tasks;
    tasks.push_back(CardTask(CDateTime::Now(), 3600, 5));
    StoreTasks(std::move(tasks));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
    // Plain SQL puts in a text that is no time. The quoted '?' is a literal and not a parameter,
    // and as the second row of the table it gets number 2, the one named in the message.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO ZTaskTable (DTSet, Flags) VALUES ('?', 65)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    CTockwellDlg& dialog = Open();
    EXPECT_EQ(dialog.TaskList()->RowCount(), 1);
    ASSERT_EQ(m_prompts.told.size(), 1u);
    EXPECT_EQ(
        m_prompts.told[0],
        "任务数据库中有1个任务的创建时间无法识别，没有载入；文件中的这些记录保持原样（编号 2）。");
    // The row is still in the file: the next start tells again.
    m_dialog.reset();
    // Cleared so that the count below covers the second start alone.
    m_prompts.told.clear();
    Open();
    EXPECT_EQ(m_prompts.told.size(), 1u);
}

TEST_F(TockwellDlgTest, StoreThatIsNotOursIsReportedOnce) {
    {
        std::FILE* file = std::fopen(StorePath().c_str(), "w");
        // Plain text is no SQLite database, so the store cannot use the file.
        std::fputs("Standard Jet DB", file);
        std::fclose(file);
    }
    CTockwellDlg& dialog = Open();
    ASSERT_EQ(m_prompts.told.size(), 1u);
    EXPECT_TRUE(m_prompts.told[0].startsWith("任务无法保存"));
    // The program keeps running in memory: a task is still taken in, though not stored.
    EXPECT_FALSE(dialog.TaskManager().AddTask(CardTask(CDateTime::Now(), 3600, 5), true));
    // The false above speaks of the file only; a caller must not take it to mean that the task was
    // dropped.
    EXPECT_EQ(dialog.TaskList()->RowCount(), 1);
}
