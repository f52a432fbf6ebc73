/*
 * Checks the pop-up that lists one day's task runs: its tree, its title, its placing and hiding,
 * and its manners beside other windows. The fixture joins a real task manager to the dialog, under
 * a fixed zone and clock, so which runs are past or ahead is known. Tests of the content add tasks
 * and then call FillDay; tests of the window place the pointer and then call ShowDay, which fills,
 * titles and positions the dialog together. The pointer outlives a test, so a test that depends on
 * its position sets it first.
 */
#include "calendar/qt/CExecDetailDlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "LocalTimeZone.h"
#include "calendar/qt/CCalcTree.h"
#include "controls/qt/CLabel.h"
#include "platform/Clock.h"
#include "platform/NullLauncher.h"
#include "runtime/CZTaskManager.h"
#include "runtime/QuietTaskWindow.h"
#include "runtime/StoreTestSupport.h"
#include "scheduling/NextRun.h"
#include "scheduling/TaskFlags.h"

using ::testing::ElementsAre;

namespace {

// The result of ToTimeT is dereferenced unchecked, so the parts must name a real moment.
std::time_t Moment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return *CDateTime::FromParts(year, month, day, hour, minute, second).ToTimeT();
}

void MovePointer(QPoint global) {
    QCursor::setPos(QGuiApplication::primaryScreen(), global);
}

// The texts of a node's children, in display order.
std::vector<QString> ChildTexts(CCalcTree& tree, const CTreeNode* parent) {
    std::vector<QString> texts;
    for (const CTreeNode* node = parent->FirstChild(); node; node = node->NextSibling()) {
        texts.push_back(tree.NodeText(*node));
    }
    return texts;
}

// The detail over a loaded manager, in a fixed zone, with the clock at 2030-03-18 12:00.
class CExecDetailDlgTest : public ::testing::Test {
protected:
    static constexpr DateKey kToday = MakeDateKey(2030, 3, 18);
    static constexpr DateKey kTomorrow = MakeDateKey(2030, 3, 19);

    // A fatal failure here keeps the test body from running, so no test works on a manager that
    // did not load.
    void SetUp() override { ASSERT_TRUE(m_manager.Init(&m_window, nullptr)); }

    // A card task with the text, run at minute 0 of the hours the expression allows.
    void AddCardTask(const std::string& text, const std::string& hours) {
        auto task = std::make_unique<CZTask>();
        task->DTSet = CDateTime::FromTimeT(Moment(2030, 3, 1));
        task->Flags = TF_ABSOLUTE | TF_CARD;
        task->ExpDT = hours;
        task->CardText = text;
        // Validation comes after the fields are set and before the hand-over: the move leaves this
        // pointer null.
        ValidateTask(*task);
        m_manager.AddTask(std::move(task), false);
    }
    CTreeNode* Root() { return m_dialog.Tree().Root(); }
    std::vector<QString> TopTexts() { return ChildTexts(m_dialog.Tree(), Root()); }
    // Built with the same hour, minute 0 and second 0 as the runs of AddCardTask, so the two texts
    // can be compared whole.
    static QString RunText(int day, int hour) {
        return QString::fromStdString(CDateTime::FromParts(2030, 3, day, hour, 0, 0).ToText("%c"));
    }

    // Members are built in this order and destroyed in reverse. The zone must be set before Moment
    // works out the clock's start, and the clock must be in use before the manager and the dialog
    // exist. Summer time begins on the last Sunday of March, the 31st in 2030, so the days around
    // the 18th have a full 24 hours.
    LocalTimeZone m_zone{"CET-1CEST,M3.5.0,M10.5.0/3"};
    ManualClock m_clock{Moment(2030, 3, 18, 12)};
    ScopedClock m_useClock{m_clock};
    ScratchDir m_scratch;
    QuietTaskWindow m_window;
    CZTaskManager m_manager{m_scratch.File("ZTT.mdb"), std::make_unique<NullLauncher>()};
    CExecDetailDlg m_dialog{m_manager};
};

TEST_F(CExecDetailDlgTest, TasksStandInReverseOrderWithTheirRunsLatestFirst) {
    AddCardTask("A", "H={9,18}");
    AddCardTask("B", "H={10}");
    m_dialog.FillDay(kTomorrow);

    EXPECT_THAT(TopTexts(),
                ElementsAre(QStringLiteral("[提醒]:B\r\n"), QStringLiteral("[提醒]:A\r\n")));
    // B was added last and stands first, so A is the second node.
    const CTreeNode* a = Root()->FirstChild()->NextSibling();
    EXPECT_THAT(ChildTexts(m_dialog.Tree(), a), ElementsAre(RunText(19, 18), RunText(19, 9)));
    EXPECT_TRUE(a->UsesDefaultColour());
    EXPECT_FALSE(a->FirstChild()->UsesDefaultColour());
    EXPECT_EQ(a->FirstChild()->Colour(), CCalcTree::kRunColour);

    // Today only the runs still ahead are listed.
    m_dialog.FillDay(kToday);
    // At noon the 9:00 run of A and the 10:00 run of B are over. B has nothing left and loses its
    // node; A keeps only 18:00.
    EXPECT_THAT(TopTexts(), ElementsAre(QStringLiteral("[提醒]:A\r\n")));
    EXPECT_THAT(ChildTexts(m_dialog.Tree(), Root()->FirstChild()), ElementsAre(RunText(18, 18)));
}

TEST_F(CExecDetailDlgTest, ADayWithoutRunsShowsOnlyTheNoTaskNode) {
    const QString noTask = QStringLiteral("今天没有要执行的任务!");
    // No tasks at all.
    m_dialog.FillDay(kTomorrow);
    EXPECT_THAT(TopTexts(), ElementsAre(noTask));

    AddCardTask("A", "H={9}");
    // No hour is above 23, so this expression never allows a run, and a task without runs must not
    // get an empty node.
    AddCardTask("never", "H>30");
    // A day before today, and today after the last run.
    for (const DateKey day : {MakeDateKey(2030, 3, 17), MakeDateKey(2010, 3, 18), kToday}) {
        m_dialog.FillDay(day);
        EXPECT_THAT(TopTexts(), ElementsAre(noTask)) << day;
        // The message stands alone, with no run nodes under it.
        EXPECT_EQ(Root()->FirstChild()->FirstChild(), nullptr);
    }
    // A key that names no day.
    m_dialog.FillDay(MakeDateKey(2030, 2, 30));
    EXPECT_THAT(TopTexts(), ElementsAre(noTask));
}

TEST_F(CExecDetailDlgTest, TheTreeShowsItsBackgroundPicture) {
    m_dialog.FillDay(kTomorrow);
    m_dialog.show();
    QWidget* client = m_dialog.Tree().viewport();
    // Sampled at mid-width near the bottom, away from the single line of text at the top. The mask
    // drops the alpha byte that QImage::pixel returns with the colour.
    const QImage shown = client->grab().toImage();
    // The picture is one colour, RGB(228, 243, 254); the corner shows the black frame.
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() - 10) & 0xFFFFFF, 0xE4F3FEu);
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0u);
}

TEST_F(CExecDetailDlgTest, TheTitleCarriesTheDateWithoutLeadingZeros) {
    // The month 3 must appear as "3", not "03", in the label and the window title alike.
    m_dialog.SetDayTitle(MakeDateKey(2010, 3, 18));
    EXPECT_EQ(m_dialog.Title().text(), QStringLiteral("2010-3-18 执行情况"));
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("2010-3-18 执行情况"));
}

TEST_F(CExecDetailDlgTest, ANewDayReplacesTheOldOneAndItsRunsAreFreed) {
    auto task = std::make_unique<CZTask>();
    // Starting at second 1 with a span of 2, the runs fall on the odd seconds, 00:00:01 to
    // 23:59:59. That is 86400 / 2 = 43200 runs a day, and the task's own node makes 43201 lines.
    // Ten million runs last about 231 days, so the count is not used up by the 19th.
    task->DTSet = CDateTime::FromTimeT(Moment(2030, 3, 1, 0, 0, 1));
    task->Flags = TF_RELATIVE | TF_CARD;
    task->Span = 2;
    task->Times = 10000000;
    ValidateTask(*task);
    m_manager.AddTask(std::move(task), false);
    m_dialog.FillDay(kTomorrow);
    ASSERT_EQ(m_dialog.Tree().ContentHeight(), 43201 * m_dialog.Tree().LineHeight());
    const std::size_t big = m_dialog.Tree().MemoryBytes();
    // Laid out while hidden at the width it shows at, beside its scroll bar: showing it needs
    // no second layout of the whole day.
    const int hiddenWidth = m_dialog.Tree().viewport()->width();
    m_dialog.show();
    EXPECT_EQ(m_dialog.Tree().viewport()->width(), hiddenWidth);
    EXPECT_LT(hiddenWidth, m_dialog.Tree().width());

    // The 17th lies before today, so one message line replaces the 43201; memory must fall below a
    // hundredth, which it could not if the old nodes were kept.
    m_dialog.FillDay(MakeDateKey(2030, 3, 17));
    EXPECT_LT(m_dialog.Tree().MemoryBytes() * 100, big);
    EXPECT_EQ(m_dialog.Tree().ContentHeight(), m_dialog.Tree().LineHeight());
}

TEST_F(CExecDetailDlgTest, ShownCentredOnThePointerEvenNearAScreenEdge) {
    // Starts away from the target, so a dialog that merely stayed where it was would fail.
    m_dialog.move(100, 100);
    MovePointer({5, 6});
    m_dialog.ShowDay(kTomorrow);
    ASSERT_TRUE(m_dialog.isVisible());
    const QRect frame = m_dialog.frameGeometry();
    // Doubling before the division keeps the half pixel of an odd width until the end. A pointer
    // this close to the corner forces negative edges, which proves that the frame is not pushed
    // back onto the screen.
    EXPECT_EQ((2 * frame.left() + frame.width()) / 2, 5);
    EXPECT_EQ((2 * frame.top() + frame.height()) / 2, 6);
    EXPECT_LT(frame.left(), 0);
    EXPECT_LT(frame.top(), 0);
    EXPECT_EQ(m_dialog.Title().text(), QStringLiteral("2030-3-19 执行情况"));
}

TEST_F(CExecDetailDlgTest, HidesAtTheFirstCheckAfterThePointerHasLeft) {
    MovePointer({300, 300});
    m_dialog.ShowDay(kTomorrow);
    // The timer is looked up by its object name, so renaming it breaks this test.
    const QTimer* timer = m_dialog.findChild<QTimer*>(QStringLiteral("autoHideTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1500);

    // Called directly instead of waiting 1.5 seconds for the timer. The pointer is still at the
    // dialog's centre, so nothing may change.
    m_dialog.CheckPointer();
    EXPECT_TRUE(m_dialog.isVisible());
    // QRect::bottomRight is the last pixel inside, so one more each way is the nearest point
    // outside the corner.
    MovePointer(m_dialog.frameGeometry().bottomRight() + QPoint(1, 1));
    m_dialog.CheckPointer();
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_FALSE(timer->isActive());
    // A later check keeps it hidden.
    MovePointer({300, 300});
    m_dialog.CheckPointer();
    EXPECT_FALSE(m_dialog.isVisible());
}

TEST_F(CExecDetailDlgTest, ShowingTakesNeitherTheFocusNorTheActiveWindow) {
    QWidget owner;
    auto* edit = new QLineEdit(&owner);
    owner.show();
    QApplication::setActiveWindow(&owner);
    edit->setFocus();
    // Activation arrives asynchronously; without this wait the focus checks could run before the
    // owner has the focus to lose.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    ASSERT_EQ(QApplication::focusWidget(), edit);

    CExecDetailDlg detail(m_manager, &owner);
    MovePointer({300, 300});
    detail.ShowDay(kTomorrow);
    // Lets a focus or activation change caused by the showing arrive before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(detail.isVisible());
    EXPECT_TRUE(detail.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(QApplication::activeWindow(), &owner);
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST_F(CExecDetailDlgTest, StaysUsableWhileAModalDialogIsOpen) {
    // The program's prompts are modal to the main window; an application-modal one would block
    // every window.
    AddCardTask("A", "H={9,18}");
    for (const Qt::WindowModality modality : {Qt::WindowModal, Qt::ApplicationModal}) {
        // Fresh windows for each modality. The owner is declared first so that it is destroyed
        // last; otherwise it would delete its child dialog, which lives on the stack.
        QWidget owner;
        owner.show();
        CExecDetailDlg detail(m_manager, &owner);
        QDialog modal(&owner);
        modal.setWindowModality(modality);
        modal.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&modal));
        MovePointer({300, 300});
        detail.ShowDay(kTomorrow);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&detail));

        // A click on the task node, delivered as the window system would, folds it.
        const CTreeNode* task = detail.Tree().Root()->FirstChild();
        // The click goes to the dialog's native window, so the tree position must be given in
        // dialog coordinates. Sending it there, not straight to the tree widget, lets Qt apply its
        // modal blocking.
        const QPoint onTask = detail.Tree().viewport()->mapTo(&detail, QPoint(24, 8));
        QTest::mouseClick(detail.windowHandle(), Qt::LeftButton, Qt::NoModifier, onTask);
        EXPECT_FALSE(task->IsExpanded()) << modality;
    }
}

}  // namespace
