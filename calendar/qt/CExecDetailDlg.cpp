/*
 * Shows the runs of one day's tasks in a small tool-tip window at the pointer. ShowDay fills the
 * tree, sets the title and shows the window; showEvent then starts the timer whose checks hide it,
 * and hideEvent stops that timer. While the window is up, a filter on its native window sees
 * pointer events before the widgets do and ties the window to a modal dialog if one is open.
 */
#include "calendar/qt/CExecDetailDlg.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWindow>

#include <vector>

#include "calendar/qt/CCalcTree.h"
#include "controls/qt/CLabel.h"
#include "controls/qt/CenterOnPoint.h"
#include "controls/qt/DialogUnits.h"
#include "runtime/CZTaskManager.h"
#include "scheduling/CDateTime.h"

namespace {

constexpr int kDialogPoints = 8;
constexpr int kTitlePoints = 14;
const QColor kTitleBack(228, 243, 254);
const QColor kTitleText(0, 0, 255);

}  // namespace

CExecDetailDlg::CExecDetailDlg(CZTaskManager& manager, QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_manager(manager),
      m_title(new CLabel(QStringLiteral("2012-12-31 执行情况"), this)),
      m_tree(new CCalcTree(this)) {
    setObjectName(QStringLiteral("ExecDetailDlg"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFont(DialogFont(kDialogPoints));
    const DialogUnits units(font());
    setFixedSize(units.X(165), units.Y(146));
    m_title->setGeometry(units.Rect(0, 0, 165, 16));
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_tree->setGeometry(units.Rect(0, 15, 165, 130));

    m_title->ChangeBackColour(kTitleBack)
        .ChangeTextColour(kTitleText)
        .ChangeFontPoints(kTitlePoints)
        .ChangeFontBold(true)
        .ChangeRaisedText(true, false)
        .ChangeBorder(true);
    m_tree->SetupTree();

    m_autoHide.setInterval(kAutoHideMs);
    m_autoHide.setObjectName(QStringLiteral("autoHideTimer"));
    connect(&m_autoHide, &QTimer::timeout, this, &CExecDetailDlg::CheckPointer);
}

void CExecDetailDlg::ShowDay(DateKey key) {
    // show() on a visible window sends no show event, so hiding first makes showEvent run again
    // and restart the full 1.5 seconds.
    hide();
    FillDay(key);
    SetDayTitle(key);
    CenterOnPoint(*this, QCursor::pos());
    show();
}

void CExecDetailDlg::FillDay(DateKey key) {
    m_tree->DeleteNode(m_tree->Root(), false);
    const CDateTime day =
        CDateTime::FromParts(DateKeyYear(key), DateKeyMonth(key), DateKeyDay(key));
    bool added = false;
    std::vector<CZTask*> tasks;
    if (day.IsValid() && m_manager.CollectTasks(tasks)) {
        for (const CZTask* task : tasks) {
            CZTask copy = m_manager.Snapshot(task);
            // AddTaskNode stands left of || so that it runs for each task; on the right it would
            // be skipped once added is true.
            added = m_tree->AddTaskNode(copy, day) || added;
        }
    }
    // Also reached for an invalid day or when CollectTasks returns false.
    if (!added) m_tree->AddNoTaskNode();
    m_tree->RepaintNow();
}

void CExecDetailDlg::SetDayTitle(DateKey key) {
    const QString title = QStringLiteral("%1-%2-%3 执行情况")
                              .arg(DateKeyYear(key))
                              .arg(DateKeyMonth(key))
                              .arg(DateKeyDay(key));
    m_title->ChangeText(title);
    // The window has no caption, but screen readers and window lists name it by its title.
    setWindowTitle(title);
}

void CExecDetailDlg::CheckPointer() {
    if (!frameGeometry().contains(QCursor::pos())) hide();
}

void CExecDetailDlg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The native window may not exist before the first show. Installing the same filter again on
    // later shows does not make it run twice.
    if (QWindow* own = windowHandle()) own->installEventFilter(this);
    m_autoHide.start();
}

void CExecDetailDlg::hideEvent(QHideEvent* event) {
    m_autoHide.stop();
    RestoreTransientParent();
    QWidget::hideEvent(event);
}

bool CExecDetailDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle()) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
                FollowModalWindow();
                break;
            default:
                break;
        }
    }
    // The event is not consumed, so it goes on to the widgets after the transient parent is set.
    return QWidget::eventFilter(watched, event);
}

void CExecDetailDlg::FollowModalWindow() {
    QWindow* modal = QGuiApplication::modalWindow();
    QWindow* own = windowHandle();
    // The last test avoids setting the same parent again on each mouse move.
    if (modal != nullptr && own != nullptr && modal != own && own->transientParent() != modal) {
        own->setTransientParent(modal);
    }
}

void CExecDetailDlg::RestoreTransientParent() {
    QWindow* own = windowHandle();
    if (own == nullptr) return;
    // The owner may be a child widget without a native window, so the handle of its top-level
    // window is used.
    own->setTransientParent(parentWidget() ? parentWidget()->window()->windowHandle() : nullptr);
}
