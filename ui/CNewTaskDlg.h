#pragma once

#include <QDialog>

#include <functional>
#include <memory>

#include "scheduling/NewTaskFields.h"

class CCHeckEdit;
class CNumberEdit;
class QCheckBox;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
struct CZTask;

// The modal dialog in which the user makes a task: timing (relative or absolute, optional
// begin and end), action (command and/or reminder card). "添加任务" runs the checks in their
// fixed order and reports the first failure on a tip card; on success the dialog closes with
// OK and its owner takes the task.
class CNewTaskDlg : public QDialog {
    Q_OBJECT
public:
    // Runs a command at once (the "C" button); the owner routes it to the task actions.
    using RunNow = std::function<void(const CZTask& task)>;

    explicit CNewTaskDlg(QWidget* parent = nullptr, RunNow runNow = {});
    ~CNewTaskDlg() override;

    // The task made by a successful "添加任务"; null before that. Ownership passes to the caller.
    std::unique_ptr<CZTask> TakeTask();

    // The controls' values, as the checks read them.
    NewTaskFields Fields() const;
    // Builds the task from the controls; on failure shows the reason and returns false.
    bool BuildTask();
    void RunCommandNow();

    // The last error text shown, for tests.
    const QString& LastError() const { return m_lastError; }

    // Controls, by role, for the main window's tests and for look-ups.
    QRadioButton* m_relative;
    QRadioButton* m_absolute;
    CNumberEdit* m_span;
    CNumberEdit* m_times;
    CCHeckEdit* m_dateExpr;
    CCHeckEdit* m_hourExpr;
    CNumberEdit* m_minutes;
    QCheckBox* m_hasBegin;
    QCheckBox* m_runAtBegin;
    QCheckBox* m_hasEnd;
    QDateTimeEdit* m_begin;
    QDateTimeEdit* m_end;
    QCheckBox* m_hasCommand;
    QLineEdit* m_command;
    QToolButton* m_browse;
    QPushButton* m_runNow;
    QCheckBox* m_hasCard;
    QCheckBox* m_oneCard;
    QCheckBox* m_autoClose;
    CNumberEdit* m_autoCloseSeconds;
    QPlainTextEdit* m_cardText;
    QPushButton* m_add;

private:
    void CreateControls();
    void OnTimingKind();
    void OnBeginTicked();
    void OnEndTicked();
    void OnCommandTicked();
    void OnCardTicked();
    void Browse();
    void ReportError(const QString& text, const QString& title);

    RunNow m_runNowAction;
    std::unique_ptr<CZTask> m_task;
    QString m_lastError;
};
