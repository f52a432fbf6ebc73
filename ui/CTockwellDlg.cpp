#include "ui/CTockwellDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStringList>
#include <QTimer>

#include <vector>

#include "calendar/qt/CCalendar.h"
#include "calendar/qt/CExecDetailDlg.h"
#include "cards/qt/CCardBoard.h"
#include "cards/qt/ShowTaskCard.h"
#include "cards/qt/ShowTipCard.h"
#include "controls/ColourRef.h"
#include "controls/qt/CLabel.h"
#include "controls/qt/CXAnalogClock.h"
#include "controls/qt/DialogUnits.h"
#include "controls/qt/ExecWindowModal.h"
#include "platform/SingleInstanceLock.h"
#include "platform/qt/GlobalHotKey.h"
#include "platform/qt/WindowThreadPost.h"
#include "runtime/CZTaskManager.h"
#include "runtime/StorePath.h"
#include "scheduling/NextRun.h"
#include "scheduling/TaskTexts.h"
#include "ui/CAboutDlg.h"
#include "ui/CNewTaskDlg.h"
#include "ui/CZTaskItemListCtrl.h"
#include "ui/DialogPrompts.h"
#include "ui/MainWindowLayout.h"
#include "ui/ProgramIcon.h"
#include "ui/TockwellBusService.h"
#include "webpanel/qt/CADCtrl.h"
#include "webpanel/qt/WebPageAddress.h"

namespace {

constexpr int kStatusLineId = 1024;
constexpr int kStateLabelId = 1019;
constexpr int kCalendarLabelId = 1020;
constexpr int kListLabelId = 1022;

const QColor kWarningColour(228, 83, 44);
const QColor kLinkColour(0, 0, 255);

QString StatusText(int tasks, int expired) {
    return QStringLiteral("任务数:【%1】  过期任务: 【%2】").arg(tasks).arg(expired);
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

CTockwellDlg::CTockwellDlg() : CTockwellDlg(Options{}) {}

CTockwellDlg::CTockwellDlg(const Options& options) : m_icon(ProgramIcon()), m_noteWnds(this) {
    if (options.prompts) {
        m_prompts = options.prompts;
    } else {
        m_ownPrompts = std::make_unique<ModalPrompts>(this);
        m_prompts = m_ownPrompts.get();
    }
    setWindowTitle(QStringLiteral("Tockwell"));
    setWindowIcon(m_icon);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setFont(DialogFont(9));
    CNoteWndMap::SetForMainWindow(&m_noteWnds);

    CreateControls(options.browser ? *options.browser : BrowserLibrary::Program());
    SetUpLabels();
    // Another copy runs: the user has been told, and this one stops before it touches the store.
    if (options.claimHotKey && !ClaimHotKey()) return;
    StartClock();
    StartTaskManager(options.storePath);
    LayoutControls(true);
    LayoutControls(false);
    qApp->installEventFilter(this);
    m_startedUp = true;
}

CTockwellDlg::~CTockwellDlg() {
    qApp->removeEventFilter(this);
    // From here on, deliveries from the manager's threads no longer wait for this window and
    // run nothing in it, so no timer holds up the teardown or reaches a control that is gone.
    if (m_delivery) m_delivery->BeginShutdown();
    // The reverse of the making: the clock, the day detail (which reads the manager), the
    // calendar, the card board, then the web panel, whose browser is removed while the panel is
    // still whole, and last the manager.
    delete m_clock;
    delete m_execDetail;
    delete m_calendar;
    delete m_cardBoard;
    delete m_webPanel;
    m_taskManager.reset();
    if (CNoteWndMap::ForMainWindow() == &m_noteWnds) CNoteWndMap::SetForMainWindow(nullptr);
}

void CTockwellDlg::CreateControls(BrowserLibrary& browser) {
    const DialogUnits units(font());
    resize(units.X(338), units.Y(249));
    // Below the template's size the stretched panels would get negative sizes and the bottom
    // strip would run into them.
    setMinimumSize(size());

    m_statusLine = new CLabel(QStringLiteral("总任务：0   过期任务：0"), this);
    m_statusLine->SetControlId(kStatusLineId);
    m_statusLine->setAlignment(Qt::AlignCenter);
    m_statusLine->setGeometry(units.Rect(0, 0, 338, 16));

    m_taskList = new CZTaskItemListCtrl(this);
    m_taskList->setObjectName(QStringLiteral("taskList"));
    m_taskList->setGeometry(units.Rect(0, 16, 338, 171));
    m_taskList->SetupColumns();
    connect(m_taskList, &CZTaskItemListCtrl::RowDoubleClicked, this,
            &CTockwellDlg::OnListDoubleClicked);

    m_clock = new CXAnalogClock(this);
    m_clock->setGeometry(units.Rect(0, 187, 51, 61));
    m_webPanel = new CADCtrl(this, browser);
    m_webPanel->setGeometry(units.Rect(204, 186, 134, 62));

    m_listLabel = new CLabel(QStringLiteral("任务列表"), this);
    m_listLabel->setGeometry(units.Rect(52, 187, 152, 20));
    m_stateLabel = new CLabel(QStringLiteral("任务状态良好"), this);
    m_stateLabel->setGeometry(units.Rect(52, 208, 152, 20));
    m_calendarLabel = new CLabel(QStringLiteral("日历表"), this);
    m_calendarLabel->setGeometry(units.Rect(52, 229, 152, 20));

    // The board shares the list's place in the upper area; one of them shows at a time.
    m_cardBoard = new CCardBoard(this);
    m_cardBoard->setGeometry(m_taskList->geometry());
    m_cardBoard->SetDragEnabled(true);
    m_cardBoard->SetBackgroundColour(0xFEF3E4);  // (228, 243, 254)
    m_cardBoard->hide();
    connect(m_cardBoard, &CCardBoard::CardDeleting, this, [this] { OnCardDeleting(); });
    CreateCalendar();
}

void CTockwellDlg::CreateCalendar() {
    // The third panel of the upper area, in the board's place. Its first month arrives posted,
    // once the manager has loaded.
    m_calendar = new CCalendar();
    m_calendar->CreateCalendar(m_cardBoard->geometry(), this);
    m_calendar->SetStaticEdge(true);
    m_calendar->SetGridLines(true);
    m_calendar->SetGridColour(MakeColourRef(227, 80, 227));
    m_calendar->hide();
    connect(m_calendar, &CCalendar::ZCalendarDateChanged, this, &CTockwellDlg::OnCalendarMonth);
    m_calendar->SetDayClickCallback(
        [](DateKey key, void* user) { static_cast<CTockwellDlg*>(user)->OnDayClicked(key); }, this);
    // A double click has already shown the day with its first press.
    m_calendar->SetDayDblClickCallback([](DateKey, void*) {}, this);
}

void CTockwellDlg::SetUpLabels() {
    m_statusLine->ChangeRandomBack(true)
        .ChangeTextColour(kWarningColour)
        .ChangeFontPoints(14)
        .ChangeFontBold(true)
        .ChangeRaisedText(true, false);
    const struct {
        CLabel* label;
        int id;
        bool arial;
    } links[] = {{m_stateLabel, kStateLabelId, true},
                 {m_listLabel, kListLabelId, false},
                 {m_calendarLabel, kCalendarLabelId, false}};
    for (const auto& link : links) {
        link.label->SetControlId(link.id);
        link.label->ChangeFontPoints(14).ChangeRandomBack(true);
        if (link.arial) link.label->ChangeFontFace(QStringLiteral("Arial"));
        link.label->ChangeTextColour(kLinkColour).ChangeLinkOpen(true, true);
        link.label->setAlignment(Qt::AlignCenter);
        link.label->ChangeFontBold(true)
            .ChangeRaisedText(true, false)
            .ChangeLinkCursor(QCursor(Qt::PointingHandCursor));
        connect(link.label, &CLabel::Notified, this, [this](unsigned code, int controlId) {
            if (code == LCN_CLICK) OnLabelClicked(controlId);
        });
    }
}

bool CTockwellDlg::ClaimHotKey() {
    m_hotKey = std::make_unique<GlobalHotKey>();
    GlobalHotKey::Result result = m_hotKey->Register();
    if (result == GlobalHotKey::Result::NoX11) {
        // Without X11 there is no hot key; a per-user lock keeps the second copy out instead.
        static SingleInstanceLock lock(SingleInstanceLock::DefaultPath());
        result = lock.Held() ? GlobalHotKey::Result::Registered
                             : GlobalHotKey::Result::HeldByAnotherClient;
        m_hotKey.reset();
    }
    if (result != GlobalHotKey::Result::Registered) {
        // The user most likely wants the window of the copy that runs: it comes up first.
        TockwellBusService::AskRunningCopyToShow();
        m_prompts->Inform(
            QStringLiteral("Tockwell"),
            QStringLiteral("Failed to Register Global Hot Key\n【CTRL+SHIFT+ALT+H】\n"));
        m_hotKey.reset();
        return false;
    }
    if (m_hotKey)
        connect(m_hotKey.get(), &GlobalHotKey::Activated, this, &CTockwellDlg::ToggleShown);
    return true;
}

void CTockwellDlg::StartClock() {
    m_clock->UseFaceImages(CXAnalogClock::kFacePicture, CXAnalogClock::kDateBoxPicture);
    m_clock->SetTransparentColour(MakeColourRef(255, 0, 255));
    // The face's rounded corners and the room below it show the window's own colour.
    const QColor window = palette().color(QPalette::Window);
    m_clock->SetBackgroundColour(MakeColourRef(window.red(), window.green(), window.blue()));
    m_clock->StartTick();
    m_clock->update();
}

void CTockwellDlg::ToggleShown() {
    if (isVisible()) {
        hide();
    } else {
        ShowWindow();
    }
}

void CTockwellDlg::ShowWindow() {
    showNormal();
    raise();
    activateWindow();
}

void CTockwellDlg::SetViewMode(int mode) {
    m_viewMode = mode;
    m_calendar->setVisible(mode == kViewCalendar);
    m_taskList->setVisible(mode == kViewTaskList);
    m_cardBoard->setVisible(mode == kViewCardBoard);
    if (mode == kViewCalendar && m_marksStale) RefreshShownMonthMarks();
}

void CTockwellDlg::RefreshStatusLine() {
    m_statusStale = m_loading;
    if (m_loading) return;
    SetStatusText(StatusText(m_taskManager->TaskCount(), m_cardBoard->GetCardCount()));
}

void CTockwellDlg::SetStatusText(const QString& text) {
    m_statusLine->ChangeText(text);
    emit StatusChanged(text);
}

void CTockwellDlg::OnLabelClicked(int controlId) {
    if (controlId == kListLabelId) SetViewMode(kViewTaskList);
    if (controlId == kCalendarLabelId) SetViewMode(kViewCalendar);
    if (controlId == kStateLabelId) SetViewMode(kViewCardBoard);
}

void CTockwellDlg::LayoutControls(bool record) {
    if (record) {
        m_layout = std::make_unique<MainWindowLayout>(
            MainWindowLayout::Controls{m_taskList, m_cardBoard, m_calendar, m_statusLine, m_clock,
                                       m_listLabel, m_stateLabel, m_calendarLabel, m_webPanel});
        m_layout->Record(size());
        return;
    }
    m_layout->Apply(size());
    update();
}

void CTockwellDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!m_layout) return;
    LayoutControls(false);
    // The page is shown again at the panel's new size; the library keeps a page that is
    // already shown, and one that failed to load is not tried again. Before the panel has
    // started (its address is still unknown) there is nothing to show again.
    if (!m_webAddress.isEmpty() && m_webPanel->AttachBrowser()) {
        m_webPanel->DisplayPage(m_webAddress);
    }
}

void CTockwellDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The browser engine takes a while to start: the window is on the screen first.
    if (!m_startedUp || m_webPanelStarted) return;
    m_webPanelStarted = true;
    QTimer::singleShot(0, this, &CTockwellDlg::StartWebPanel);
}

void CTockwellDlg::StartWebPanel() {
    m_webAddress = WebPageAddress();
    // Without the library the panel stays an empty place and nothing is said.
    if (m_webPanel->AttachBrowser()) m_webPanel->DisplayPage(m_webAddress);
}

void CTockwellDlg::OnDayClicked(DateKey key) {
    // Hidden, filled, titled and shown again centred on the pointer.
    m_execDetail->ShowDay(key);
}

void CTockwellDlg::OnCalendarMonth(DateKey firstOfMonth) {
    if (m_calendar->isHidden()) {
        m_marksStale = true;
        return;
    }
    RefreshDayMarks(DateKeyYear(firstOfMonth), DateKeyMonth(firstOfMonth));
}

void CTockwellDlg::RefreshShownMonthMarks() {
    // A hidden calendar paints nothing: its marks wait until it shows, so that loading thousands
    // of stored tasks does not plan the month once for every card task among them.
    if (m_calendar->isHidden()) {
        m_marksStale = true;
        return;
    }
    RefreshDayMarks(m_calendar->ShownYear(), m_calendar->ShownMonth());
}

void CTockwellDlg::RefreshDayMarks(int year, int month) {
    CCalendar::MarkedDayMap plan;
    if (!m_taskManager || !m_taskManager->MonthPlan(plan, year, month)) plan.clear();
    m_calendar->MarkedDays().swap(plan);
    m_marksStale = false;
    m_calendar->update();
}

void CTockwellDlg::OnListDoubleClicked(int row) {
    if (row < 0) {
        NewTaskCommand();
        return;
    }
    CZTask* task = m_taskList->TaskAt(row);
    if (m_taskManager->Snapshot(task).Armed != 1) {
        m_taskManager->Arm(task);
        return;
    }
    // The prompt's loop lets the task expire meanwhile: its row is deleted and the task freed,
    // and a new task may even take its memory. The row tells whether the task is still here.
    const QPersistentModelIndex kept = m_taskList->RowHandle(row);
    const int seconds = m_prompts->AskPauseSeconds();
    if (seconds >= 0 && kept.isValid()) {
        m_taskManager->PauseTask(seconds, m_taskList->TaskAt(kept.row()));
    }
}

void CTockwellDlg::NewTaskCommand() {
    CNewTaskDlg dialog(this, [this](const CZTask& command) {
        CZTask task = command;
        m_taskManager->Execute(&task, this);
    });
    if (ExecWindowModal(dialog) != QDialog::Accepted) return;
    AddUsersTask(dialog.TakeTask());
}

void CTockwellDlg::AddUsersTask(std::unique_ptr<CZTask> task) {
    // A task that expired as it was armed is already on the card board; only a store that
    // refused a task still here is news for the user.
    const CZTask* kept = task.get();
    if (!m_taskManager->AddTask(std::move(task), true) && m_taskManager->Contains(kept))
        OnStoreProblem();
}

void CTockwellDlg::RemoveCheckedCommand() {
    if (!m_prompts->AskYesNo(QStringLiteral("Remove Task"), QStringLiteral("Remove Tasks?\n"))) {
        return;
    }
    // Read after the question: a task may have expired and left the list while it was open.
    std::vector<CZTask*> tasks;
    m_taskList->CheckedTasks(tasks);
    // All or nothing: a store that cannot delete every row keeps every task, here and on disk.
    if (!m_taskManager->RemoveTasks(tasks)) {
        const QString reason =
            QString::fromUtf8(StoreFailureText(m_taskManager->LastStoreFailure()));
        m_prompts->Inform(QStringLiteral("Tockwell"),
                          QStringLiteral("任务无法删除：%1\n所选的任务都保留着。").arg(reason));
        return;
    }
    m_taskList->DeleteCheckedRows();
    RefreshShownMonthMarks();
    RefreshStatusLine();
}

void CTockwellDlg::RemoveTask(CZTask* task) {
    const int row = m_taskList->FindTaskRow(task);
    if (row >= 0) m_taskList->DeleteRow(row);
    const bool card = task->Has(TF_CARD);
    m_taskManager->RemoveTask(task);
    RefreshStatusLine();
    if (card) RefreshShownMonthMarks();
}

void CTockwellDlg::PauseCheckedCommand() {
    const int seconds = m_prompts->AskPauseSeconds();
    if (seconds < 0) return;
    std::vector<CZTask*> tasks;
    m_taskList->CheckedTasks(tasks);
    for (CZTask* task : tasks) m_taskManager->PauseTask(seconds, task);
}

void CTockwellDlg::RearmCheckedCommand() {
    std::vector<CZTask*> tasks;
    m_taskList->CheckedTasks(tasks);
    for (CZTask* task : tasks) m_taskManager->Arm(task);
}

CTockwellDlg::Shortcut CTockwellDlg::HandleShortcut(int key) {
    switch (key) {
        case Qt::Key_Tab:
            SetViewMode((m_viewMode + 1) % 3);
            return Shortcut::Done;
        case Qt::Key_D:
            RemoveCheckedCommand();
            return Shortcut::Done;
        case Qt::Key_N:
            NewTaskCommand();
            return Shortcut::Done;
        case Qt::Key_P:
            PauseCheckedCommand();
            return Shortcut::Done;
        case Qt::Key_Q:
            AskQuit(QStringLiteral("Quit"));
            return Shortcut::Done;
        case Qt::Key_R:
            RearmCheckedCommand();
            return Shortcut::DoneAndPassOn;
        default:
            return Shortcut::None;
    }
}

bool CTockwellDlg::eventFilter(QObject* watched, QEvent* event) {
    if (m_passingKeyOn || event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Delete in the task list removes the ticked tasks, as Ctrl+D does.
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier &&
        (widget == m_taskList || m_taskList->isAncestorOf(widget))) {
        RemoveCheckedCommand();
        return true;
    }
    if (!(key->modifiers() & Qt::ControlModifier)) return false;
    // Ctrl+Tab arrives as Backtab when Shift is held too; only the plain combination counts.
    switch (HandleShortcut(key->key())) {
        case Shortcut::None:
            return false;
        case Shortcut::Done:
            return true;
        case Shortcut::DoneAndPassOn:
            break;
    }
    // This filter sees a key once for every widget that passes it up towards the window, so
    // letting the key go on from here would run the command again at each of them. It goes
    // its default way as a copy instead, while the filter looks away.
    const std::unique_ptr<QKeyEvent> copy(key->clone());
    const QScopedValueRollback quiet(m_passingKeyOn, true);
    QCoreApplication::sendEvent(widget, copy.get());
    return true;
}

void CTockwellDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            AskQuit(QStringLiteral("QUIT"));
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            AskQuit(QStringLiteral("Quit"));
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void CTockwellDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    AskQuit(QStringLiteral("QUIT"));
}

void CTockwellDlg::AskQuit(const QString& caption) {
    if (m_prompts->AskYesNo(caption, QStringLiteral("Quit?"))) done(QDialog::Accepted);
}

void CTockwellDlg::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("关于 Tockwell(&A)..."), this, &CTockwellDlg::ShowAbout);
    menu.exec(event->globalPos());
}

void CTockwellDlg::ShowAbout() {
    CAboutDlg about(this);
    ExecWindowModal(about);
}

void CTockwellDlg::OnTaskAdded(CZTask* task) {
    m_taskList->AddTaskRow(task);
    RefreshStatusLine();
    if (task->Has(TF_CARD)) RefreshShownMonthMarks();
}

void CTockwellDlg::OnTaskArmed(int code, CZTask* task) {
    m_taskList->UpdateTaskRow(task, code);
    if (code == NR_OK || code == NR_NOT_TODAY) return;
    m_stateLabel->ChangeText(QStringLiteral("有过期任务，查看"))
        .ChangeTextColour(kWarningColour)
        .ChangeFontUnderline(true);
    m_cardBoard->AddCard(Text(task->DTSet.ToText("%c")), Text(GetActionText(*task, true)));
    SetViewMode(kViewCardBoard);
    const bool card = task->Has(TF_CARD);
    m_taskManager->RemoveTask(task);
    RefreshStatusLine();
    if (card) RefreshShownMonthMarks();
}

void CTockwellDlg::OnTaskPaused(bool automaticResume, CZTask* task) {
    m_taskList->SetPauseText(task, automaticResume);
}

void CTockwellDlg::OnCardRequested(CZTask* task) {
    ShowTaskCard(m_noteWnds, *task,
                 [this](std::unique_ptr<CZTask> snoozed) { AddUsersTask(std::move(snoozed)); });
}

void CTockwellDlg::OnTaskMessage(TaskMessage message, std::intptr_t wParam, CZTask* task) {
    switch (message) {
        case TaskMessage::AddTask:
            OnTaskAdded(task);
            break;
        case TaskMessage::ExecuteTask:
            OnTaskArmed(static_cast<int>(wParam), task);
            break;
        case TaskMessage::PauseTask:
            OnTaskPaused(wParam != 0, task);
            break;
        case TaskMessage::CreateCard:
            OnCardRequested(task);
            break;
        case TaskMessage::RemoveTask:
            break;
    }
}

void CTockwellDlg::OnCommandFailed(const std::string& command, const std::string& reason) {
    ShowTipCard(QStringLiteral("无法执行命令:\n%1\n%2")
                    .arg(QString::fromStdString(command), QString::fromStdString(reason)),
                QStringLiteral("CMD ERROR"));
}

void CTockwellDlg::StartTaskManager(const std::string& storePath) {
    m_delivery = std::make_unique<SyncDelivery>(WindowThreadPost(this));
    m_taskManager = std::make_unique<CZTaskManager>(storePath.empty() ? StorePath() : storePath);
    // Made hidden; a day click fills and shows it.
    m_execDetail = new CExecDetailDlg(*m_taskManager, this);
    {
        // The loaded tasks reach the list in one step, and the status line once.
        const QScopedValueRollback loading(m_loading, true);
        m_taskList->BeginFill();
        m_taskManager->Init(this, m_delivery.get());
        m_taskList->EndFill();
    }
    if (m_statusStale) RefreshStatusLine();
    if (m_taskManager->LastStoreFailure() != StoreFailure::None) OnStoreProblem();
    const std::vector<std::int64_t>& refused = m_taskManager->RefusedRows();
    if (!refused.empty()) {
        QStringList ids;
        for (const std::int64_t id : refused) ids << QString::number(id);
        m_prompts->Inform(QStringLiteral("Tockwell"),
                          QStringLiteral("任务数据库中有%1个任务的创建时间无法识别，没有载入；"
                                         "文件中的这些记录保持原样（编号 %2）。")
                              .arg(refused.size())
                              .arg(ids.join(QStringLiteral(", "))));
    }
}

void CTockwellDlg::OnStoreProblem() {
    if (m_toldStoreProblem) return;
    m_toldStoreProblem = true;
    const QString reason = QString::fromUtf8(StoreFailureText(m_taskManager->LastStoreFailure()));
    m_prompts->Inform(
        QStringLiteral("Tockwell"),
        QStringLiteral("任务无法保存：%1\n程序继续运行，但新建或更改的任务在退出后会丢失。")
            .arg(reason));
}

void CTockwellDlg::OnCardDeleting() {
    const int n = m_cardBoard->GetCardCount();
    SetStatusText(StatusText(m_taskManager->TaskCount(), n - 1));
    if (n == 1) {
        m_stateLabel->ChangeFontPoints(14)
            .ChangeTextColour(kLinkColour)
            .ChangeText(QStringLiteral("任务状态良好"));
    }
}
