#pragma once

#include <QDialog>
#include <QIcon>

#include <memory>
#include <string>

#include "calendar/DateKey.h"
#include "cards/qt/CNoteWndMap.h"
#include "runtime/ITaskNotifyWindow.h"

class BrowserLibrary;
class CADCtrl;
class CCalendar;
class CCardBoard;
class CExecDetailDlg;
class CLabel;
class CXAnalogClock;
class MainWindowLayout;
class CZTaskItemListCtrl;
class DialogPrompts;
class GlobalHotKey;
class CZTaskManager;
class SyncDelivery;
struct CZTask;

// The main window: the task list, the card board or the month calendar over a bottom strip of
// the clock, the three link labels and the web panel. It receives the task manager's notices,
// turns them into list rows, cards, status texts and the calendar's marked days, and offers the
// program's commands as Ctrl shortcuts, list double-clicks, label links and day clicks.
class CTockwellDlg : public QDialog, public ITaskNotifyWindow {
    Q_OBJECT
public:
    enum ViewModes { kViewTaskList = 0, kViewCardBoard = 1, kViewCalendar = 2 };

    struct Options {
        std::string storePath;              // empty: the store Tockwell uses
        bool claimHotKey = true;            // tests run several windows in one process
        DialogPrompts* prompts = nullptr;   // null: modal message boxes
        BrowserLibrary* browser = nullptr;  // null: the web panel's library beside the program
    };

    CTockwellDlg();
    explicit CTockwellDlg(const Options& options);
    ~CTockwellDlg() override;

    // False when the hot key could not be claimed, so another copy runs: the user has been
    // told, and the program ends with exit code 1 without showing this window.
    bool StartedUp() const { return m_startedUp; }

    int ViewMode() const { return m_viewMode; }
    void SetViewMode(int mode);
    void RefreshStatusLine();
    // Marks the days of that month on which card tasks run, from the manager's month plan (which
    // reads the tasks under its lock, as timers may be re-arming them); none for a month that is
    // over.
    void RefreshDayMarks(int year, int month);

    // Commands of the keyboard shortcuts.
    void NewTaskCommand();
    void RemoveCheckedCommand();
    void PauseCheckedCommand();
    void RearmCheckedCommand();
    // Hides a visible window, shows a hidden one: the hot key, the tray icon and the bus.
    void ToggleShown();
    void ShowWindow();
    // Removes one task with its row, as the remove command does.
    void RemoveTask(CZTask* task);
    // The quit question; Yes ends the program.
    void AskQuit(const QString& caption);
    void ShowAbout();

    CZTaskItemListCtrl* TaskList() const { return m_taskList; }
    CCardBoard* CardBoard() const { return m_cardBoard; }
    CLabel* StatusLine() const { return m_statusLine; }
    CLabel* StateLabel() const { return m_stateLabel; }
    CCalendar* Calendar() const { return m_calendar; }
    CExecDetailDlg* ExecDetail() const { return m_execDetail; }
    CXAnalogClock* Clock() const { return m_clock; }
    CADCtrl* WebPanel() const { return m_webPanel; }
    class CZTaskManager& TaskManager() const {
        return *m_taskManager;
    }

    // Notices of the task manager, handled on this window's thread.
    void OnTaskAdded(CZTask* task);
    void OnTaskArmed(int code, CZTask* task);
    void OnTaskPaused(bool automaticResume, CZTask* task);
    void OnCardRequested(CZTask* task);
    void OnTaskMessage(TaskMessage message, std::intptr_t wParam, CZTask* task) override;
    void OnCommandFailed(const std::string& command, const std::string& reason) override;
    // Tells the user once that tasks cannot be saved, and why.
    void OnStoreProblem();

signals:
    // The status line's text changed: the task and expired-card counts.
    void StatusChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CreateControls(BrowserLibrary& browser);
    void CreateCalendar();
    void SetUpLabels();
    bool ClaimHotKey();
    void StartClock();
    void StartTaskManager(const std::string& storePath);
    // Takes a task the user made in, stores it and tells of a store that refused it.
    void AddUsersTask(std::unique_ptr<CZTask> task);
    void LayoutControls(bool record);
    // Embeds the browser in the web panel and shows the configured page, once the window is up.
    void StartWebPanel();
    // Shows the day's runs in the day detail, centred on the pointer.
    void OnDayClicked(DateKey key);
    // The calendar is about to show that month.
    void OnCalendarMonth(DateKey firstOfMonth);
    // After a card task came, expired or went.
    void RefreshShownMonthMarks();
    void OnListDoubleClicked(int row);
    void OnLabelClicked(int controlId);
    void OnCardDeleting();
    void SetStatusText(const QString& text);
    // What a Ctrl shortcut did with its key: nothing (not a shortcut), used it up, or ran its
    // command and lets the key go on its default way too.
    enum class Shortcut { None, Done, DoneAndPassOn };
    Shortcut HandleShortcut(int key);

    QIcon m_icon;
    CZTaskItemListCtrl* m_taskList = nullptr;
    CLabel* m_statusLine = nullptr;
    CLabel* m_stateLabel = nullptr;
    CLabel* m_calendarLabel = nullptr;
    CLabel* m_listLabel = nullptr;
    std::unique_ptr<SyncDelivery> m_delivery;
    std::unique_ptr<CZTaskManager> m_taskManager;
    CADCtrl* m_webPanel = nullptr;
    CCardBoard* m_cardBoard = nullptr;
    CCalendar* m_calendar = nullptr;
    CExecDetailDlg* m_execDetail = nullptr;
    int m_viewMode = kViewTaskList;
    CNoteWndMap m_noteWnds;
    std::unique_ptr<GlobalHotKey> m_hotKey;
    CXAnalogClock* m_clock = nullptr;
    std::unique_ptr<DialogPrompts> m_ownPrompts;
    DialogPrompts* m_prompts = nullptr;
    std::unique_ptr<MainWindowLayout> m_layout;
    QString m_webAddress;  // empty until the web panel has started
    bool m_webPanelStarted = false;
    // The calendar's marks are out of date: refilled when it shows.
    bool m_marksStale = true;
    // While the store loads, the status line waits for the last count.
    bool m_loading = false;
    bool m_statusStale = false;
    bool m_toldStoreProblem = false;
    bool m_startedUp = false;
    bool m_passingKeyOn = false;  // set while a shortcut's key goes on its default way
};
