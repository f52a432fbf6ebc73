#pragma once

#include <QTimer>
#include <QWidget>

#include "calendar/DateKey.h"

class CCalcTree;
class CLabel;
class CZTaskManager;

// The day execution detail: a small frameless window, centred on the pointer, that lists as a
// tree every task that runs on a day with the times of its runs, and hides itself at the first
// check after the pointer has left it (a check every 1.5 seconds while it is shown).
//
// It shows without activating and never takes the keyboard focus, so the user keeps typing
// where they were, and it can be scrolled and folded while a modal dialog is open elsewhere.
//
// Threads: the window thread only. The tasks come from the manager's CollectTasks and are read
// through its Snapshot (a copy taken under the manager's lock), because a timer callback may be
// re-arming a task meanwhile; no task pointer is kept once FillDay returns.
class CExecDetailDlg : public QWidget {
    Q_OBJECT

public:
    static constexpr int kAutoHideMs = 1500;

    // Created hidden. The manager must outlive the window.
    explicit CExecDetailDlg(CZTaskManager& manager, QWidget* owner = nullptr);

    // Hides the window, fills it for the day, titles it and shows it centred on the pointer.
    void ShowDay(DateKey key);
    // Replaces the tree's content with the day's tasks and their run times.
    void FillDay(DateKey key);
    // "2010-3-18 执行情况": no leading zeros.
    void SetDayTitle(DateKey key);
    // What each auto-hide check does: hide the window unless the pointer is inside it.
    void CheckPointer();

    CCalcTree& Tree() { return *m_tree; }
    CLabel& Title() { return *m_title; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A modal dialog blocks the input of every window but its own transient children. A
    // tool-tip window still receives the pointer's input, but its widgets would drop it: so
    // before the input reaches them, the detail becomes a transient child of the modal window
    // there is, and goes back to its owner when it hides.
    void FollowModalWindow();
    void RestoreTransientParent();

    CZTaskManager& m_manager;
    CLabel* m_title;
    CCalcTree* m_tree;
    QTimer m_autoHide{this};
};
