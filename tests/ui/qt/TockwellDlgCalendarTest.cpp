// The main window's calendar view with its day marks, the day detail, the clock and the web
// panel of the bottom strip.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>

#include <set>
#include <string>
#include <vector>

#include "calendar/CCalendarGrid.h"
#include "calendar/DateKey.h"
#include "calendar/qt/CCalcTree.h"
#include "calendar/qt/CCalendar.h"
#include "calendar/qt/CDateHeader.h"
#include "calendar/qt/CExecDetailDlg.h"
#include "controls/qt/CLabel.h"
#include "controls/qt/CXAnalogClock.h"
#include "platform/Clock.h"
#include "scheduling/NextRun.h"
#include "ui/qt/TockwellDlgFixture.h"
#include "webpanel/qt/CADCtrl.h"
#include "webpanel/qt/WebPageAddress.h"
#include "webpanel/qt/libraries/FakeBrowser.h"

namespace {

// Wednesday 2027-03-10, 09:00 local time.
std::time_t PlanningMoment() {
    // The moment the tests take for now. The weekday matters: a Wednesday condition at 10:00 still
    // has its run of this same day ahead.
    return *CDateTime::FromParts(2027, 3, 10, 9, 0, 0).ToTimeT();
}

// Each made a second before the last: a task's creation time is its key in the store.
std::unique_ptr<CZTask> AbsoluteTask(unsigned flags, const char* condition) {
    // Counts on across all tests of the process, so no two tasks made here share a creation time.
    // A repeated one would give two tasks the same key.
    static int made = 0;
    auto task = std::make_unique<CZTask>();
    task->DTSet = CDateTime::FromTimeT(PlanningMoment() - ++made);
    task->Flags = TF_ABSOLUTE | flags;
    task->ExpDT = condition;
    task->Minutes = 0;
    task->CMD = "/bin/true";
    task->CardText = "交周报";
    return task;
}

// A run on 2027-03-20 at the hour, as the day detail writes it.
QString RunText(int hour) {
    return QString::fromStdString(CDateTime::FromParts(2027, 3, 20, hour, 0, 0).ToText("%c"));
}

class CalendarViewTest : public TockwellDlgTest {
protected:
    // The window on an empty store, shown on its calendar, with the calendar's first month built.
    CTockwellDlg& OpenOnCalendar() {
        // The old window goes before its store file is deleted. Tests that loop over cases call
        // this each time, and so start each case with no tasks.
        m_dialog.reset();
        std::filesystem::remove(StorePath());
        CTockwellDlg& dialog = Open();
        dialog.show();
        QCoreApplication::processEvents();
        dialog.SetViewMode(CTockwellDlg::kViewCalendar);
        return dialog;
    }
    // As the new-task dialog hands a task over: checked, so that its runs can be planned.
    CZTask* Add(std::unique_ptr<CZTask> task) {
        ValidateTask(*task);
        // Taken before the move. The task manager owns the task from then on, so the pointer is
        // good only while the task stays there.
        CZTask* added = task.get();
        EXPECT_TRUE(m_dialog->TaskManager().AddTask(std::move(task), true));
        return added;
    }
    // The marked days of the shown month; a mark in another month counts as day 0.
    std::set<int> MarkedDays() const {
        const CCalendar& calendar = *m_dialog->Calendar();
        std::set<int> days;
        // Several tasks may mark the same day; the set keeps that day once. The year is compared
        // as well as the month, so a mark from another year cannot pass for one of the shown days.
        for (const auto& [key, task] : m_dialog->Calendar()->MarkedDays()) {
            const bool shown = static_cast<int>(DateKeyYear(key)) == calendar.ShownYear() &&
                               static_cast<int>(DateKeyMonth(key)) == calendar.ShownMonth();
            // Real days start at 1, so a stray 0 makes the comparison with the expected set fail
            // instead of passing unseen.
            days.insert(shown ? static_cast<int>(DateKeyDay(key)) : 0);
        }
        return days;
    }
    void ShowMonth(int year, int month) {
        m_dialog->Calendar()->Header()->ShowMonth(year, month);
        QCoreApplication::processEvents();  // the header posts the change
        ASSERT_EQ(m_dialog->Calendar()->ShownMonth(), month);
    }

    // As members these are ready before SetUp runs, so the window already opens under the fixed
    // time. The clock must be declared before the object that puts it to use.
    ManualClock m_clock{PlanningMoment()};
    ScopedClock m_useClock{m_clock};
};

}  // namespace

TEST_F(CalendarViewTest, CardTasksMarkTheDaysOfTheirComingRuns) {
    const struct {
        const char* name;
        unsigned flags;
        const char* condition;
        std::set<int> marked;
    } cases[] = {
        {"card on the 20th", TF_CARD, "D==20&H==10", {20}},
        // Today's 10:00 is still to come; last Wednesday's runs are past.
        {"card and command on Wednesdays", TF_CARD | TF_COMMAND, "W==3&H==10", {10, 17, 24, 31}},
        {"command only", TF_COMMAND, "D==20&H==10", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a new window, so marks of the case before cannot be counted again.
        OpenOnCalendar();
        ASSERT_EQ(m_dialog->Calendar()->ShownMonth(), 3);
        Add(AbsoluteTask(c.flags, c.condition));
        // The marks are read right after the task was added, with no events processed in between.
        EXPECT_EQ(MarkedDays(), c.marked);
    }
    // A relative card task: every day from now, three times.
    OpenOnCalendar();
    // 86400 seconds is one day. Counted from the 10th at 09:00, the three runs fall on the 11th,
    // 12th and 13th, and the 10th itself gets no mark.
    Add(CardTask(CDateTime::FromTimeT(PlanningMoment()), 86400, 3));
    EXPECT_EQ(MarkedDays(), (std::set<int>{11, 12, 13}));
}

TEST_F(CalendarViewTest, EachMonthTheCalendarTurnsToIsMarkedAndAPastOneIsNot) {
    OpenOnCalendar();
    Add(AbsoluteTask(TF_CARD, "W==3&H==10"));
    // The Wednesdays go on from 31 March in steps of seven days: 7, 14, 21 and 28 April.
    ShowMonth(2027, 4);
    EXPECT_EQ(MarkedDays(), (std::set<int>{7, 14, 21, 28}));
    // February has Wednesdays too, but they lie before the clock's 10 March, so nothing is marked.
    ShowMonth(2027, 2);
    EXPECT_EQ(MarkedDays(), std::set<int>{});
    // Turning back must bring the marks of March again, today's included, after a month that had
    // none.
    ShowMonth(2027, 3);
    EXPECT_EQ(MarkedDays(), (std::set<int>{10, 17, 24, 31}));
}

TEST_F(CalendarViewTest, StoredCardTasksAreMarkedWhenTheUserTurnsToTheCalendar) {
    std::vector<std::unique_ptr<CZTask>> tasks;
    tasks.push_back(AbsoluteTask(TF_CARD, "D==20&H==10"));
    tasks.push_back(AbsoluteTask(TF_CARD, "D==25&H==8"));
    StoreTasks(std::move(tasks));
    CTockwellDlg& dialog = Open();
    dialog.show();
    QCoreApplication::processEvents();
    // Two steps with Ctrl+Tab lead from the view the window opens with to the calendar. The marks
    // must be there after this route too, and not only when a task is added while the calendar
    // shows.
    CtrlKey(Qt::Key_Tab);
    CtrlKey(Qt::Key_Tab);
    ASSERT_EQ(dialog.ViewMode(), CTockwellDlg::kViewCalendar);
    EXPECT_EQ(MarkedDays(), (std::set<int>{20, 25}));
}

TEST_F(CalendarViewTest, ACardTaskThatGoesTakesItsMarksWithIt) {
    // RemovedForAnotherProgram: as tockwellctl remove asks the running program to.
    enum class Goes { RemovedByCtrlD, RemovedForAnotherProgram, Expires };
    for (const Goes goes : {Goes::RemovedByCtrlD, Goes::RemovedForAnotherProgram, Goes::Expires}) {
        SCOPED_TRACE(static_cast<int>(goes));
        CTockwellDlg& dialog = OpenOnCalendar();
        // Added first, so it takes row 0 and the card task row 1. It marks no day, and it must
        // still be there when the card task has gone.
        Add(AbsoluteTask(TF_COMMAND, "D==12&H==10"));
        CZTask* card = Add(AbsoluteTask(TF_CARD, "D==20&H==10"));
        ASSERT_EQ(MarkedDays(), std::set<int>{20});
        if (goes == Goes::RemovedByCtrlD) {
            dialog.TaskList()->SetRowChecked(1, true);
            // Answers yes to the question that Ctrl+D asks before removing the checked rows.
            m_prompts.yes = true;
            CtrlKey(Qt::Key_D);
        } else if (goes == Goes::RemovedForAnotherProgram) {
            // The task is gone after this call, so the card pointer must not be used any more.
            dialog.RemoveTask(card);
        } else {
            dialog.OnTaskArmed(NR_EXPIRED, card);
            dialog.SetViewMode(CTockwellDlg::kViewCalendar);
        }
        // Exactly one row is left, the command task's, whichever way the card task went.
        ASSERT_EQ(dialog.TaskList()->RowCount(), 1);
        EXPECT_EQ(MarkedDays(), std::set<int>{});
    }
}

TEST_F(CalendarViewTest, ADayClickShowsThatDaysRunsCentredOnThePointer) {
    CTockwellDlg& dialog = OpenOnCalendar();
    Add(AbsoluteTask(TF_CARD, "D==20&H={10,18}"));
    CCalendar& calendar = *dialog.Calendar();
    const GridPos cell = *CCalendarGrid::CellOfDay(20, 3, 2027);
    const CellBox box = calendar.Grid().CellRect(cell.row, cell.column);
    // The cell's box is relative to the grid, so the grid's origin in the widget is added. The
    // point lies in the middle across and 5 pixels below the top edge.
    const QPoint at = calendar.ClientOrigin() + QPoint((box.left + box.right) / 2, box.top + 5);
    const QPoint pointer = calendar.mapToGlobal(at);
    // The simulated click does not move the real pointer. The detail window places itself by the
    // pointer, so the pointer is put on the same spot first.
    QCursor::setPos(QGuiApplication::primaryScreen(), pointer);
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, at);

    CExecDetailDlg& detail = *dialog.ExecDetail();
    ASSERT_TRUE(detail.isVisible());
    EXPECT_EQ(detail.Title().text(), QStringLiteral("2027-3-20 执行情况"));
    const QRect frame = detail.frameGeometry();
    // Worked out by hand because QRect::center() uses the last pixel inside: a frame from 0 with
    // width 100 gives 49 there but 50 here.
    EXPECT_EQ(QPoint((frame.left() + frame.left() + frame.width()) / 2,
                     (frame.top() + frame.top() + frame.height()) / 2),
              pointer);
    CCalcTree& tree = detail.Tree();
    const CTreeNode* task = tree.Root()->FirstChild();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(tree.NodeText(*task), QStringLiteral("[提醒]:交周报\r\n"));
    std::vector<QString> runs;
    for (const CTreeNode* run = task->FirstChild(); run; run = run->NextSibling())
        runs.push_back(tree.NodeText(*run));
    // The later run comes first: 18:00 stands above 10:00, although the condition names 10 first.
    EXPECT_EQ(runs, (std::vector<QString>{RunText(18), RunText(10)}));

    // The double click's second press shows the same day again and nothing more.
    QTest::mouseDClick(&calendar, Qt::LeftButton, {}, at);
    EXPECT_TRUE(detail.isVisible());
    EXPECT_EQ(detail.Title().text(), QStringLiteral("2027-3-20 执行情况"));
}

TEST_F(CalendarViewTest, TheClockTicksOverTheWindowsOwnColour) {
    CTockwellDlg& dialog = Open();
    dialog.show();
    CXAnalogClock& clock = *dialog.Clock();
    EXPECT_TRUE(clock.FaceLoaded());
    EXPECT_TRUE(clock.IsTicking());
    // The face's rounded corner shows the window's colour, not the face's left-out magenta.
    const QImage picture = clock.RenderClock(1.0);
    // Two left-hand corners are sampled, top and bottom; both lie outside the rounded face, so
    // they show what the clock is drawn over.
    EXPECT_EQ(picture.pixelColor(0, 0), dialog.palette().color(QPalette::Window));
    EXPECT_EQ(picture.pixelColor(0, picture.height() - 1),
              dialog.palette().color(QPalette::Window));
}

namespace {

struct BrowserCall {
    std::string name;
    // A copy of the text, so the record stays readable after the call that brought it has
    // returned.
    std::wstring text;
    int width = 0;
    int height = 0;
};
// Global because the library takes a plain function pointer, which cannot carry the fixture along.
std::vector<BrowserCall> g_browserCalls;

void RecordBrowserCall(const char* call, void*, const wchar_t* text, int width, int height) {
    // Calls without a text come with a null pointer, which is stored as an empty string.
    g_browserCalls.push_back({call, text ? text : L"", width, height});
}

// The main window with a browser library that only reports what the window asks of it.
class WebPanelTest : public TockwellDlgTest {
protected:
    void SetUp() override {
        TockwellDlgTest::SetUp();
        const std::string path =
            std::string(TOCKWELL_BINARY_DIR) + "/test-libraries/libmain_window_browser.so";
        // The test and BrowserLibrary open the same path. The loader gives both the same loaded
        // copy, so an observer set through this handle also hears the calls the window makes.
        m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_handle, nullptr) << dlerror();
        m_observe =
            reinterpret_cast<FakeBrowserObserveFunction>(dlsym(m_handle, "FakeBrowserObserve"));
        // Set before the window can use the library, so that the first call is recorded too.
        m_observe(&RecordBrowserCall);
        m_library = std::make_unique<BrowserLibrary>(path);
    }
    // The base class is torn down first, while the library is still loaded and observed. Then the
    // observer is taken out and this handle closed, and the list is emptied for the next test.
    void TearDown() override {
        TockwellDlgTest::TearDown();
        m_observe(nullptr);
        dlclose(m_handle);
        g_browserCalls.clear();
    }
    std::vector<std::string> CallNames() const {
        std::vector<std::string> names;
        for (const BrowserCall& call : g_browserCalls) names.push_back(call.name);
        return names;
    }

    std::unique_ptr<BrowserLibrary> m_library;
    void* m_handle = nullptr;
    FakeBrowserObserveFunction m_observe = nullptr;
};

}  // namespace

TEST_F(WebPanelTest, ThePageShowsOnceTheWindowIsUpAndAgainAfterEachResize) {
    CTockwellDlg& dialog = Open(m_library.get());
    EXPECT_TRUE(g_browserCalls.empty()) << "the browser was loaded before the window showed";
    dialog.show();
    // The browser is embedded from the event loop and not inside show(), so the test lets events
    // run until it has happened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.WebPanel()->IsEmbedded(); }));
    ASSERT_EQ(CallNames(), (std::vector<std::string>{"Embed", "DisplayPage"}));
    EXPECT_EQ(QString::fromStdWString(g_browserCalls[1].text), WebPageAddress());

    // The panel keeps its size and only moves, so the browser needs no new size.
    g_browserCalls.clear();
    // Remembered to prove that the larger window moved the panel without stretching it; a changed
    // panel size would call for more than the one "DisplayPage".
    const QSize panel = dialog.WebPanel()->size();
    dialog.resize(dialog.width() + 150, dialog.height() + 90);
    EXPECT_EQ(dialog.WebPanel()->size(), panel);
    ASSERT_EQ(CallNames(), std::vector<std::string>{"DisplayPage"});
    EXPECT_EQ(QString::fromStdWString(g_browserCalls[0].text), WebPageAddress());

    g_browserCalls.clear();
    m_dialog.reset();
    // Destroying the window must release the browser, and with the list just cleared that is the
    // one call expected.
    EXPECT_EQ(CallNames(), std::vector<std::string>{"UnEmbed"});
}

TEST_F(WebPanelTest, AResizeBetweenTheFirstPaintAndThePanelsStartShowsNoPageEarly) {
    CTockwellDlg& dialog = Open(m_library.get());
    dialog.show();
    // Painted: the panel starts once the events are handled.
    QPaintEvent paint(dialog.rect());
    // sendEvent() delivers the paint at once and handles no queued events, so the panel's start is
    // still waiting when the window is resized on the next line.
    QCoreApplication::sendEvent(&dialog, &paint);
    dialog.resize(dialog.width() + 40, dialog.height() + 30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.WebPanel()->IsEmbedded(); }));
    // The resize must not add a page of its own: there is one "DisplayPage", and it comes after
    // "Embed".
    ASSERT_EQ(CallNames(), (std::vector<std::string>{"Embed", "DisplayPage"}));
    EXPECT_EQ(QString::fromStdWString(g_browserCalls[1].text), WebPageAddress());
}

TEST_F(TockwellDlgTest, WithoutABrowserLibraryThePanelStaysEmptyAndNothingIsSaid) {
    CTockwellDlg& dialog = Open();
    dialog.show();
    // Gives the event loop time to reach the point where a panel with a library would start, so
    // that the checks do not pass merely by coming too early.
    QTest::qWait(50);
    dialog.resize(dialog.width() + 100, dialog.height() + 100);
    EXPECT_FALSE(dialog.WebPanel()->IsEmbedded());
    // The missing library must not lead to a message box, neither at the start nor after the
    // resize.
    EXPECT_TRUE(m_prompts.told.empty());
}
