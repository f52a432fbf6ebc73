#pragma once

#include <QDBusArgument>
#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "runtime/ITaskService.h"
#include "scheduling/CZTask.h"
#include "scheduling/NewTaskFields.h"

// A task as it travels on the bus (the layout of TaskBus::ForEachTaskMember).
struct BusTask {
    CZTask task;
};
Q_DECLARE_METATYPE(BusTask)
QDBusArgument& operator<<(QDBusArgument& argument, const BusTask& value);
const QDBusArgument& operator>>(const QDBusArgument& argument, BusTask& value);

// AddTask's a{sv} as new-task fields. False, and why, for a key we do not know, a value of
// another type, a number outside its field's range, or a time that is no time.
bool FieldsFromBus(const QVariantMap& values, NewTaskFields& fields, QString& error);

// The running program on the session bus as org.larkmoor.Tockwell: a thin layer that hands
// each call to the ITaskService and turns its failures into D-Bus errors. Only the session
// bus, and only callers of the same user. QtDBus delivers the calls on this object's thread, the
// window thread.
class TockwellBusService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.larkmoor.Tockwell")
    Q_PROPERTY(QString StorePath READ StorePath CONSTANT)
public:
    explicit TockwellBusService(ITaskService& service, QObject* parent = nullptr);
    ~TockwellBusService() override;

    // Takes the name on the session bus; false when there is no bus or another program has it.
    bool Register();
    // A second copy's call: the running one shows its window. Waits a moment for it at most.
    static void AskRunningCopyToShow();

    QString StorePath() const;

public slots:
    BusTask AddTask(const QVariantMap& fields);
    QList<BusTask> ListTasks();
    void RemoveTask(qlonglong storeId);
    void Show();
    void Hide();
    void Toggle();

private:
    // The session bus admits only its own user, but one set up to admit others must still not
    // reach the tasks: a call from another user gets AccessDenied.
    bool CallerIsOurUser() const;
    // Sends the failure as the call's error reply; false when there was one.
    bool Answered(const ITaskService::Reply& reply);

    ITaskService& m_service;
    bool m_registered = false;
};
