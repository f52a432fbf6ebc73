/*
 * Carries task calls between the session bus and the ITaskService. Each slot first checks the
 * caller's user, then lets the service do the work, and Answered turns a failed reply into a D-Bus
 * error. AddTask's map goes through FieldsFromBus before the service sees it. A task travels as
 * one structure, and both stream operators walk it with ForEachTaskMember, so writer and reader
 * agree on the order. The constructor registers these types before Register exports the object.
 */
#include "ui/TockwellBusService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>

#include <unistd.h>

#include <cstdint>
#include <type_traits>

#include "runtime/TaskBus.h"

namespace {

using Failure = ITaskService::Reply::Failure;

// Inside a generic lambda, decltype of a parameter is a reference, often const; unless both are
// stripped, the is_same_v tests below would match nothing.
template <class T>
using Plain = std::remove_cvref_t<T>;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The range of a number field, as the dialog's number edits have it.
bool InRange(const char* key, int value) {
    const struct {
        const char* key;
        int minimum, maximum;
    } ranges[] = {{"span", kSpanMin, kSpanMax},
                  {"times", kTimesMin, kTimesMax},
                  {"minutes", kMinutesMin, kMinutesMax},
                  {"autoCloseSeconds", kAutoCloseMin, kAutoCloseMax}};
    // Both limits are allowed values. A key without an entry falls through to true, so a new
    // number field goes unchecked until it gets a row above.
    for (const auto& range : ranges) {
        if (qstrcmp(range.key, key) == 0) return value >= range.minimum && value <= range.maximum;
    }
    return true;
}

}  // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const BusTask& value) {
    argument.beginStructure();
    TaskBus::ForEachTaskMember(value.task, [&](const auto& member) {
        using T = Plain<decltype(member)>;
        if constexpr (std::is_same_v<T, CDateTime>) {
            argument << Text(TaskBus::TimeText(member));
        } else if constexpr (std::is_same_v<T, std::string>) {
            argument << Text(member);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            // std::int64_t may be long, which has no QDBusArgument overload of its own; the cast
            // picks the 64-bit one.
            argument << static_cast<qlonglong>(member);
        } else {
            argument << member;
        }
    });
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, BusTask& value) {
    argument.beginStructure();
    TaskBus::ForEachTaskMember(value.task, [&](auto& member) {
        using T = Plain<decltype(member)>;
        if constexpr (std::is_same_v<T, CDateTime> || std::is_same_v<T, std::string>) {
            QString text;
            argument >> text;
            if constexpr (std::is_same_v<T, CDateTime>) {
                TaskBus::TimeFromText(text.toStdString(), member);
            } else {
                member = text.toStdString();
            }
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            // The stream operator needs a qlonglong to write into, and a reference to one cannot
            // bind to a std::int64_t that is long.
            qlonglong number = 0;
            argument >> number;
            member = number;
        } else {
            argument >> member;
        }
    });
    argument.endStructure();
    return argument;
}

// Walks the fields we know, not the caller's keys, so a field the caller leaves out keeps its
// default. After a false return, fields may be partly filled and must not be used.
bool FieldsFromBus(const QVariantMap& values, NewTaskFields& fields, QString& error) {
    int known = 0;
    TaskBus::ForEachField(fields, [&](const char* key, auto& field) {
        using T = Plain<decltype(field)>;
        const auto found = values.find(QLatin1String(key));
        // The visitor cannot end the walk, so after the first error the remaining fields return
        // here and that error is the one reported.
        if (!error.isEmpty() || found == values.end()) return;
        ++known;
        const QVariant& value = *found;
        using Wire =
            std::conditional_t<std::is_same_v<T, bool> || std::is_same_v<T, int>, T, QString>;
        // The type must match exactly, because QVariant would otherwise convert quietly, for
        // example the string "12" to the number 12.
        if (value.metaType() != QMetaType::fromType<Wire>()) {
            error = QStringLiteral("field %1 must have D-Bus type %2")
                        .arg(QLatin1String(key), QChar(TaskBus::TypeCode<T>()));
            return;
        }
        if constexpr (std::is_same_v<T, CDateTime>) {
            if (!TaskBus::TimeFromText(value.toString().toStdString(), field) || !field.IsValid())
                error = QStringLiteral("field %1 must be a time YYYY-MM-DD HH:MM:SS")
                            .arg(QLatin1String(key));
        } else if constexpr (std::is_same_v<T, std::string>) {
            field = value.toString().toStdString();
        } else {
            field = value.value<T>();
            if constexpr (std::is_same_v<T, int>) {
                if (!InRange(key, field))
                    error = QStringLiteral("field %1 is out of range").arg(QLatin1String(key));
            }
        }
    });
    // Map keys are unique, so a count that differs from the map's size means a key matched no
    // field: three keys with two matches give 2 against 3. Only then is the culprit searched for,
    // using a throwaway probe for its key names.
    if (error.isEmpty() && known != values.size()) {
        for (auto it = values.begin(); it != values.end(); ++it) {
            bool ours = false;
            NewTaskFields probe;
            TaskBus::ForEachField(probe, [&](const char* key, auto&) {
                ours = ours || it.key() == QLatin1String(key);
            });
            if (!ours) {
                error = QStringLiteral("unknown field %1").arg(it.key());
                break;
            }
        }
    }
    return error.isEmpty();
}

TockwellBusService::TockwellBusService(ITaskService& service, QObject* parent)
    : QObject(parent), m_service(service) {
    qDBusRegisterMetaType<BusTask>();
    qDBusRegisterMetaType<QList<BusTask>>();
}

TockwellBusService::~TockwellBusService() {
    // Without a successful Register there is nothing to give back, and the name may belong to
    // another running copy.
    if (!m_registered) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(QString::fromLatin1(TaskBus::kService));
    bus.unregisterObject(QString::fromLatin1(TaskBus::kPath));
}

bool TockwellBusService::Register() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    // The object goes up before the name, so whoever finds the name also finds the object behind
    // it. If the name is taken, the object is withdrawn again.
    if (!bus.registerObject(QString::fromLatin1(TaskBus::kPath), this,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties))
        return false;
    if (!bus.registerService(QString::fromLatin1(TaskBus::kService))) {
        bus.unregisterObject(QString::fromLatin1(TaskBus::kPath));
        return false;
    }
    m_registered = true;
    return true;
}

void TockwellBusService::AskRunningCopyToShow() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(TaskBus::kService), QString::fromLatin1(TaskBus::kPath),
        QString::fromLatin1(TaskBus::kInterface), QStringLiteral("Show"));
    // Only a copy already running is wanted; the bus must not launch one to answer.
    call.setAutoStartService(false);
    // Waits up to three seconds and ignores the outcome, so a copy that doesn't answer causes no
    // error here.
    QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
}

bool TockwellBusService::Answered(const ITaskService::Reply& reply) {
    if (reply.ok()) return true;
    QString errorName;
    switch (reply.failure) {
        case Failure::InvalidTask:
            errorName = QString::fromLatin1(TaskBus::kErrorInvalidTask);
            break;
        case Failure::NoSuchTask:
            errorName = QString::fromLatin1(TaskBus::kErrorNoSuchTask);
            break;
        case Failure::StoreFailed:
            errorName = QString::fromLatin1(TaskBus::kErrorStoreFailed);
            break;
        default:
            errorName = QDBusError::errorString(QDBusError::Failed);
    }
    // A direct call from inside the program has no message to answer. After an error reply QtDBus
    // drops the slot's return value, so slots can return an empty one.
    if (calledFromDBus()) sendErrorReply(errorName, Text(reply.text));
    return false;
}

bool TockwellBusService::CallerIsOurUser() const {
    if (!calledFromDBus()) return true;
    // Asks the bus daemon who owns the sender's connection, rather than relying on anything in the
    // message. A failed lookup is refused like a foreign user.
    const QDBusReply<uint> uid = connection().interface()->serviceUid(message().service());
    if (uid.isValid() && uid.value() == ::getuid()) return true;
    sendErrorReply(QDBusError::AccessDenied,
                   QStringLiteral("only the user who runs Tockwell may call it"));
    return false;
}

QString TockwellBusService::StorePath() const {
    if (!CallerIsOurUser()) return {};
    return Text(m_service.StorePath());
}

BusTask TockwellBusService::AddTask(const QVariantMap& values) {
    if (!CallerIsOurUser()) return {};
    NewTaskFields fields;
    QString error;
    if (!FieldsFromBus(values, fields, error)) {
        if (calledFromDBus()) sendErrorReply(QDBusError::InvalidArgs, error);
        return {};
    }
    BusTask added;
    // With WindowTaskService, StoreFailed means the task is still listed in the running program
    // though not stored; the caller gets just the error, not the task.
    Answered(m_service.AddTask(fields, added.task));
    return added;
}

QList<BusTask> TockwellBusService::ListTasks() {
    std::vector<CZTask> tasks;
    QList<BusTask> list;
    // The user check comes first, so a refused caller never causes the tasks to be collected.
    if (!CallerIsOurUser() || !Answered(m_service.ListTasks(tasks))) return list;
    for (const CZTask& task : tasks) list.append(BusTask{task});
    return list;
}

void TockwellBusService::RemoveTask(qlonglong storeId) {
    // An id of 0 or below matches no task in WindowTaskService and comes back as NoSuchTask.
    if (CallerIsOurUser()) Answered(m_service.RemoveTask(storeId));
}

// AskRunningCopyToShow in a second copy ends up here, and that copy waits until this returns or
// its time runs out.
void TockwellBusService::Show() {
    if (CallerIsOurUser()) Answered(m_service.ChangeWindow(ITaskService::WindowRequest::Show));
}

void TockwellBusService::Hide() {
    if (CallerIsOurUser()) Answered(m_service.ChangeWindow(ITaskService::WindowRequest::Hide));
}

void TockwellBusService::Toggle() {
    if (CallerIsOurUser()) Answered(m_service.ChangeWindow(ITaskService::WindowRequest::Toggle));
}
