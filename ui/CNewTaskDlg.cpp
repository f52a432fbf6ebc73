/*
 * Collects the settings of a new task in a fixed-size dialog and turns them into a CZTask.
 * CreateControls makes and connects the widgets, and the slots for the ticks enable, disable or
 * hide the fields that depend on them. The add button gathers everything with Fields and passes it
 * to BuildNewTask: on success the task waits in m_task for TakeTask and the dialog closes, on
 * failure the error is shown and the dialog stays open. RunCommandNow takes a separate path,
 * giving a command-only task to the action passed to the constructor.
 */
#include "ui/CNewTaskDlg.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <utility>

#include "cards/qt/ShowTipCard.h"
#include "controls/qt/CCHeckEdit.h"
#include "controls/qt/CNumberEdit.h"
#include "controls/qt/DialogUnits.h"
#include "controls/qt/ExecWindowModal.h"
#include "scheduling/BuildNewTask.h"
#include "scheduling/TrimWhiteSpace.h"

namespace {

// Ten years of 365 days: how far ahead the begin and end pickers reach.
constexpr qint64 kPickerReachSeconds = 315360000;
// Upper-case Y M D W are the Gregorian date (lower-case w for W too); lower-case y m d r n j are
// the lunar ones.
const char* const kDateChars = "+-*/%&|!><={(,)}0123456789WwYyDdMmrnj";
// The tooltip of the date field. Its variables have to stay in step with kDateChars, or it would
// advertise a letter that the field's allowed characters leave out. In the example for n, d==n
// picks the last day of the month whether that month has 29 or 30 days.
const char* const kDateTip =
    "日期表达式的变量:\n"
    "Y 年  例: Y==2027\n"
    "M 月  例: M={1,7}\n"
    "D 日  例: D={1,15}\n"
    "W 星期, 0=星期日  例: W={1,2,3,4,5}\n"
    "y 农历年  例: y>=2025\n"
    "m 农历月  例: m==8&&d==15 中秋\n"
    "d 农历日  例: m==1&&d==15 元宵\n"
    "r 闰月为1, 否则为0  例: m==5&&r==0\n"
    "n 农历本月天数  例: m==12&&d==n 除夕\n"
    "j 节气, 1=小寒 … 24=冬至, 无则0  例: j==7 清明\n"
    "&& 并且, || 或者, ! 非";
// The same operators and digits as for dates, but the hour is the only variable.
const char* const kHourChars = "+-*/%&|!><={(,)}0123456789Hh";
const QString kPickerFormat = QStringLiteral("yyyy-MM-dd   HH:mm:ss");

// Whole seconds only: the milliseconds that the picker's initial time may carry are dropped.
CDateTime FromPicker(const QDateTimeEdit* picker) {
    const QDateTime t = picker->dateTime();
    return CDateTime::FromParts(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                                t.time().minute(), t.time().second());
}

}  // namespace

CNewTaskDlg::CNewTaskDlg(QWidget* parent, RunNow runNow)
    : QDialog(parent), m_runNowAction(std::move(runNow)) {
    setWindowTitle(QStringLiteral("新建任务"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Must come before CreateControls, which takes its dialog units and title height from this
    // font.
    setFont(DialogFont(8));
    CreateControls();
    // The slots are connected to clicked, which setChecked does not emit. They are therefore
    // called by hand below, to bring the fields in line with the initial ticks.
    m_relative->setChecked(true);
    OnTimingKind();
    OnBeginTicked();
    OnCardTicked();
    OnCommandTicked();
    OnEndTicked();
}

CNewTaskDlg::~CNewTaskDlg() = default;

void CNewTaskDlg::CreateControls() {
    const DialogUnits u(font());
    setFixedSize(u.X(310), u.Y(164));
    // Positions and sizes are given in dialog units and turned into pixels here, so the layout
    // scales with the font.
    auto place = [&](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(u.Rect(x, y, width, height));
    };
    auto label = [&](const char* text, int x, int y, int width, int height) {
        place(new QLabel(QString::fromUtf8(text), this), x, y, width, height);
    };
    // Group boxes first, so that the controls inside lie above them. Their frame line is drawn
    // below the title here, so they start half a title higher to keep the line where it belongs.
    const int halfTitle = fontMetrics().height() / 2;
    // The boxes span 7 to 154 and 156 to 303, which leaves a margin of 7 on both sides of the 310
    // units.
    for (const auto& [title, x] : {std::pair{"定时设置", 7}, std::pair{"任务设置", 156}}) {
        auto* group = new QGroupBox(QString::fromUtf8(title), this);
        // Only the top edge moves up; the bottom edge stays, so the box grows by half a title.
        group->setGeometry(u.Rect(x, 7, 147, 150).adjusted(0, -halfTitle, 0, 0));
    }

    m_relative = new QRadioButton(QStringLiteral("相对时间"), this);
    place(m_relative, 10, 17, 140, 10);
    m_absolute = new QRadioButton(QStringLiteral("绝对时间"), this);
    place(m_absolute, 10, 58, 140, 10);
    label("间隔秒", 22, 29, 31, 11);
    label("执行次", 22, 44, 31, 11);
    m_span = new CNumberEdit(this);
    place(m_span, 55, 29, 95, 12);
    m_times = new CNumberEdit(this);
    place(m_times, 55, 43, 95, 12);

    label("日期", 21, 71, 19, 11);
    label("小时", 21, 85, 19, 11);
    label("分钟", 21, 99, 19, 11);
    m_dateExpr = new CCHeckEdit(this);
    m_dateExpr->SetAllowedChars(QString::fromUtf8(kDateChars));
    m_dateExpr->setToolTip(QString::fromUtf8(kDateTip));
    place(m_dateExpr, 43, 70, 107, 13);
    m_hourExpr = new CCHeckEdit(this);
    m_hourExpr->SetAllowedChars(QString::fromUtf8(kHourChars));
    place(m_hourExpr, 43, 84, 107, 13);
    m_minutes = new CNumberEdit(this);
    place(m_minutes, 43, 98, 107, 13);

    m_hasBegin = new QCheckBox(QStringLiteral("开始于"), this);
    place(m_hasBegin, 11, 114, 37, 13);
    m_runAtBegin = new QCheckBox(QStringLiteral("在开始时间执行一次任务"), this);
    place(m_runAtBegin, 21, 129, 130, 11);
    m_hasEnd = new QCheckBox(QStringLiteral("结束于"), this);
    place(m_hasEnd, 11, 141, 37, 13);
    // Read once so that both pickers share the same start value and range. Neither can be set to a
    // time before the dialog was opened.
    const QDateTime opened = QDateTime::currentDateTime();
    for (QDateTimeEdit** picker : {&m_begin, &m_end}) {
        *picker = new QDateTimeEdit(opened, this);
        (*picker)->setDisplayFormat(kPickerFormat);
        (*picker)->setDateTimeRange(opened, opened.addSecs(kPickerReachSeconds));
    }
    place(m_begin, 50, 114, 102, 14);
    place(m_end, 50, 141, 102, 14);

    m_hasCommand = new QCheckBox(QStringLiteral("命令或文件或网址,参数使用\" \"括起"), this);
    place(m_hasCommand, 160, 15, 140, 11);
    m_command = new QLineEdit(this);
    place(m_command, 160, 27, 124, 14);
    // A child of the edit field, so its position is relative to the field, and it is disabled
    // together with it.
    m_browse = new QToolButton(m_command);
    m_browse->setText(QStringLiteral("..."));
    // Without this the button would inherit the text cursor of the edit field.
    m_browse->setCursor(Qt::ArrowCursor);
    // Makes the button square. The field must already have been placed, as its size is used here.
    const int browseWidth = m_command->height();
    m_browse->setGeometry(m_command->width() - browseWidth, 0, browseWidth, m_command->height());
    // Keeps typed text from running under the button.
    m_command->setTextMargins(0, 0, browseWidth, 0);
    m_runNow = new QPushButton(QStringLiteral("C"), this);
    // Enter must never start the typed command: "C" is pressed only by a click or Space.
    m_runNow->setAutoDefault(false);
    place(m_runNow, 284, 26, 17, 16);

    m_hasCard = new QCheckBox(QStringLiteral("卡片提示"), this);
    place(m_hasCard, 160, 43, 81, 11);
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    place(separator, 160, 57, 84, 1);
    m_oneCard = new QCheckBox(QStringLiteral("只显示一个卡片"), this);
    place(m_oneCard, 159, 63, 82, 11);
    m_autoClose = new QCheckBox(QStringLiteral("自动关闭(秒)"), this);
    place(m_autoClose, 159, 76, 82, 12);
    m_autoCloseSeconds = new CNumberEdit(this);
    place(m_autoCloseSeconds, 249, 76, 52, 12);
    m_cardText = new QPlainTextEdit(this);
    // As in a dialog's multi-line edit, Tab moves on instead of typing a tab.
    m_cardText->setTabChangesFocus(true);
    place(m_cardText, 158, 90, 143, 66);
    m_add = new QPushButton(QStringLiteral("添加任务"), this);
    // Enter adds the task, unless the focused control handles the key itself.
    m_add->setDefault(true);
    place(m_add, 249, 41, 52, 33);

    m_span->SetRange(kSpanMin, kSpanMax);
    m_times->SetRange(kTimesMin, kTimesMax);
    m_minutes->SetRange(kMinutesMin, kMinutesMax);
    m_autoCloseSeconds->SetRange(kAutoCloseMin, kAutoCloseMax);

    connect(m_relative, &QRadioButton::clicked, this, &CNewTaskDlg::OnTimingKind);
    connect(m_absolute, &QRadioButton::clicked, this, &CNewTaskDlg::OnTimingKind);
    connect(m_hasBegin, &QCheckBox::clicked, this, &CNewTaskDlg::OnBeginTicked);
    connect(m_hasEnd, &QCheckBox::clicked, this, &CNewTaskDlg::OnEndTicked);
    connect(m_hasCommand, &QCheckBox::clicked, this, &CNewTaskDlg::OnCommandTicked);
    connect(m_hasCard, &QCheckBox::clicked, this, &CNewTaskDlg::OnCardTicked);
    connect(m_browse, &QToolButton::clicked, this, &CNewTaskDlg::Browse);
    connect(m_runNow, &QPushButton::clicked, this, &CNewTaskDlg::RunCommandNow);
    // The dialog is accepted only after a task was built, so an accepted dialog has one to take.
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (BuildTask()) accept();
    });
}

// Both radio buttons lead here, and the state is read from m_relative alone. Fields of the other
// kind are disabled but keep what was typed, so switching back loses nothing.
void CNewTaskDlg::OnTimingKind() {
    const bool relative = m_relative->isChecked();
    // The list type is spelled out because the controls are of different classes and a plain
    // braced list could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{m_dateExpr, m_hourExpr, m_minutes}) {
        w->setEnabled(!relative);
    }
    m_span->setEnabled(relative);
    m_times->setEnabled(relative);
}

// Running once at the begin time makes sense only with a begin time, so both controls follow the
// same tick.
void CNewTaskDlg::OnBeginTicked() {
    m_begin->setEnabled(m_hasBegin->isChecked());
    m_runAtBegin->setEnabled(m_hasBegin->isChecked());
}

void CNewTaskDlg::OnEndTicked() {
    m_end->setEnabled(m_hasEnd->isChecked());
}

// The browse button needs no line of its own: as a child of m_command it follows that field's
// state.
void CNewTaskDlg::OnCommandTicked() {
    m_command->setEnabled(m_hasCommand->isChecked());
    m_runNow->setEnabled(m_hasCommand->isChecked());
}

// These controls are hidden rather than disabled. Positions are fixed, so the others do not move
// and the space just stays empty.
void CNewTaskDlg::OnCardTicked() {
    const bool card = m_hasCard->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_oneCard, m_autoClose, m_cardText, m_autoCloseSeconds}) {
        w->setVisible(card);
    }
}

void CNewTaskDlg::Browse() {
    // Programs have no extension here, so every file is offered.
    QFileDialog chooser(this, QString(), QString(), QStringLiteral("All File(*.*) (*)"));
    chooser.setFileMode(QFileDialog::ExistingFile);
    // Cancelling leaves the command as it was.
    if (ExecWindowModal(chooser) != QDialog::Accepted) return;
    const QStringList chosen = chooser.selectedFiles();
    // The chosen path replaces the whole text, including arguments already typed.
    if (!chosen.isEmpty() && !chosen.front().isEmpty()) m_command->setText(chosen.front());
}

// Reads every control, even disabled or hidden ones. The flags go along to tell which values
// count: with the begin box unticked, begin still holds the picker's time but hasBegin is false.
NewTaskFields CNewTaskDlg::Fields() const {
    NewTaskFields f;
    f.relative = m_relative->isChecked();
    f.span = m_span->GetValue();
    f.times = m_times->GetValue();
    f.dateText = m_dateExpr->text().toStdString();
    f.hourText = m_hourExpr->text().toStdString();
    f.minutes = m_minutes->GetValue();
    f.hasBegin = m_hasBegin->isChecked();
    f.begin = FromPicker(m_begin);
    f.runAtBegin = m_runAtBegin->isChecked();
    f.hasEnd = m_hasEnd->isChecked();
    f.end = FromPicker(m_end);
    f.hasCommand = m_hasCommand->isChecked();
    f.command = m_command->text().toStdString();
    f.hasCard = m_hasCard->isChecked();
    f.oneCard = m_oneCard->isChecked();
    f.autoClose = m_autoClose->isChecked();
    f.autoCloseSeconds = m_autoCloseSeconds->GetValue();
    f.cardText = m_cardText->toPlainText().toStdString();
    return f;
}

bool CNewTaskDlg::BuildTask() {
    // The time is taken at the press of the button, not when the dialog was opened, so it can be
    // later than the pickers' initial value.
    NewTaskOutcome outcome = BuildNewTask(Fields(), CDateTime::Now());
    if (!outcome.ok()) {
        ReportError(QString::fromStdString(outcome.error), QStringLiteral("ERROR"));
        return false;
    }
    // The task is taken out of the outcome only after ok() has been checked, and it replaces any
    // task kept before.
    m_task = std::make_unique<CZTask>(std::move(*outcome.task));
    return true;
}

// Works from the command field alone, so mistakes in the timing or card fields do not stop a trial
// run. The dialog stays open and m_task is not touched.
void CNewTaskDlg::RunCommandNow() {
    // A command of nothing but white space becomes empty and is refused below.
    const std::string command = TrimWhiteSpace(m_command->text().toStdString());
    if (command.empty()) {
        ReportError(QStringLiteral("执行的命令不能为空\n此处可以填写:命令/本地文件全路径/网址\n"
                                   "如果有参数请用双引号\"\"括起来\n"),
                    QStringLiteral("CMD TIP"));
        return;
    }
    // Only the flag and the command are set; everything else keeps the defaults of a new CZTask.
    CZTask task;
    task.Flags = TF_COMMAND;
    task.CMD = command;
    // Without an action from the constructor the button does nothing more.
    if (m_runNowAction) m_runNowAction(task);
}

// Passes ownership to the caller. The result is null before a task has been built, and again on a
// second call, since the first one empties m_task.
std::unique_ptr<CZTask> CNewTaskDlg::TakeTask() {
    return std::move(m_task);
}

void CNewTaskDlg::ReportError(const QString& text, const QString& title) {
    // Keeps the text of the latest error, without its title. A later success does not clear it.
    m_lastError = text;
    ShowTipCard(text, title);
}
