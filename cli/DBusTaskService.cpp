/*
 * A blocking sd-bus client for a Tockwell on the user's bus. Connect opens the bus and reads the
 * StorePath property, so callers get a service only after something has answered. A request is
 * made by NewCall, given its arguments, and sent by Call, which consumes the message; answers
 * holding tasks are decoded by ReadTask. Failures come back as a Reply, and the caller's task or
 * list is written only once the answer has been read in full.
 */
#include "cli/DBusTaskService.h"

#include <systemd/sd-bus.h>

#include <cstring>

#include "runtime/TaskBus.h"

namespace {

using Reply = ITaskService::Reply;
using Failure = Reply::Failure;

struct MessageUnref {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using Message = std::unique_ptr<sd_bus_message, MessageUnref>;

// sd-bus returns errors as negative errno values, so the sign is turned for strerror.
Reply NotAnswered(int code) {
    return {Failure::NotAnswered, std::strerror(-code)};
}

// The wire form is picked at compile time. In the last branch sd-bus reads straight from the
// value's address, so TypeCode must name a type of the same size as T.
template <class T>
int Append(sd_bus_message* message, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        const int flag = value ? 1 : 0;  // sd-bus takes booleans as int
        return sd_bus_message_append_basic(message, 'b', &flag);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return sd_bus_message_append_basic(message, 's', value.c_str());
    } else if constexpr (std::is_same_v<T, CDateTime>) {
        return sd_bus_message_append_basic(message, 's', TaskBus::TimeText(value).c_str());
    } else {
        return sd_bus_message_append_basic(message, TaskBus::TypeCode<T>(), &value);
    }
}

// Writes the fields as a dictionary from names to variants. The first error stays in result and
// turns the remaining steps into no-ops, since the lambda cannot stop the walk over the fields.
int AppendFields(sd_bus_message* message, const NewTaskFields& fields) {
    int result = sd_bus_message_open_container(message, 'a', "{sv}");
    TaskBus::ForEachField(fields, [&](const char* key, const auto& value) {
        using T = std::remove_cvref_t<decltype(value)>;
        // The variant's signature must match what Append writes, so the code for a CDateTime has
        // to be 's'.
        const char type[2] = {TaskBus::TypeCode<T>(), '\0'};
        if (result >= 0) result = sd_bus_message_open_container(message, 'e', "sv");
        if (result >= 0) result = sd_bus_message_append_basic(message, 's', key);
        if (result >= 0) result = sd_bus_message_open_container(message, 'v', type);
        if (result >= 0) result = Append(message, value);
        if (result >= 0) result = sd_bus_message_close_container(message);
        if (result >= 0) result = sd_bus_message_close_container(message);
    });
    if (result >= 0) result = sd_bus_message_close_container(message);
    return result;
}

// True only when a value was read: sd-bus returns 0 at the end of a container, which counts as
// failure here. Text still belongs to the message, so a string is copied out.
template <class T>
bool Read(sd_bus_message* message, T& value) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, CDateTime>) {
        const char* text = nullptr;
        if (sd_bus_message_read_basic(message, 's', &text) <= 0) return false;
        if constexpr (std::is_same_v<T, CDateTime>) {
            return TaskBus::TimeFromText(text, value);
        } else {
            value = text;
            return true;
        }
    } else {
        return sd_bus_message_read_basic(message, TaskBus::TypeCode<T>(), &value) > 0;
    }
}

// 1 when a task was read, 0 at the end of the array it is in, negative on a malformed answer.
int ReadTask(sd_bus_message* message, CZTask& task) {
    const std::string signature = TaskBus::TaskSignature();
    // Entering a struct takes its members without the parentheses: (xs) becomes xs.
    const std::string members = signature.substr(1, signature.size() - 2);
    const int entered = sd_bus_message_enter_container(message, 'r', members.c_str());
    if (entered <= 0) return entered;
    bool ok = true;
    // After a failed member, ok short-circuits the reads of those that follow.
    TaskBus::ForEachTaskMember(task, [&](auto& member) { ok = ok && Read(message, member); });
    if (!ok) return -EBADMSG;
    return sd_bus_message_exit_container(message) < 0 ? -EBADMSG : 1;
}

}  // namespace

std::unique_ptr<DBusTaskService> DBusTaskService::Connect() {
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0) return nullptr;
    // From here the service owns the connection, and the early returns below close it through the
    // destructor.
    std::unique_ptr<DBusTaskService> service(new DBusTaskService(bus));
    sd_bus_message* call = service->NewCall("org.freedesktop.DBus.Properties", "Get");
    if (!call || sd_bus_message_append(call, "ss", TaskBus::kInterface, "StorePath") < 0) {
        // Call has not taken the message yet, so it is released here; unref accepts null, which
        // covers a failed NewCall.
        sd_bus_message_unref(call);
        return nullptr;
    }
    sd_bus_message* raw = nullptr;
    if (!service->Call(call, &raw).ok()) return nullptr;
    const Message answer(raw);
    const char* path = nullptr;
    if (sd_bus_message_read(answer.get(), "v", "s", &path) < 0) return nullptr;
    // The path points into the answer, so it is used while that message is still held.
    service->m_storePath = path;
    return service;
}

DBusTaskService::~DBusTaskService() {
    sd_bus_flush_close_unref(m_bus);
}

sd_bus_message* DBusTaskService::NewCall(const char* interface, const char* member) {
    sd_bus_message* call = nullptr;
    if (sd_bus_message_new_method_call(m_bus, &call, TaskBus::kService, TaskBus::kPath, interface,
                                       member) < 0)
        return nullptr;
    // The bus would otherwise try to start a Tockwell that is not running.
    sd_bus_message_set_auto_start(call, 0);
    return call;
}

// Takes over the caller's reference to the call, whether or not it succeeds; callers release it
// themselves only on paths that return before this. An answer handed out is the caller's to
// release.
ITaskService::Reply DBusTaskService::Call(sd_bus_message* call, sd_bus_message** answer) {
    const Message owned(call);
    sd_bus_error error = SD_BUS_ERROR_NULL;
    // A timeout of 0 selects sd-bus's default.
    const int result = sd_bus_call(m_bus, call, 0, &error, answer);
    if (result >= 0) return {};
    // The error text has to be taken before sd_bus_error_free releases it. An error name not in
    // the table below stays NotAnswered.
    Reply reply{Failure::NotAnswered, error.message ? error.message : std::strerror(-result)};
    const struct {
        const char* name;
        Failure failure;
    } known[] = {{TaskBus::kErrorInvalidTask, Failure::InvalidTask},
                 {TaskBus::kErrorNoSuchTask, Failure::NoSuchTask},
                 {TaskBus::kErrorStoreFailed, Failure::StoreFailed}};
    for (const auto& entry : known) {
        if (sd_bus_error_has_name(&error, entry.name)) reply.failure = entry.failure;
    }
    sd_bus_error_free(&error);
    return reply;
}

ITaskService::Reply DBusTaskService::AddTask(const NewTaskFields& fields, CZTask& added) {
    sd_bus_message* call = NewCall(TaskBus::kInterface, "AddTask");
    if (!call) return NotAnswered(-ENOMEM);
    if (const int result = AppendFields(call, fields); result < 0) {
        sd_bus_message_unref(call);
        return NotAnswered(result);
    }
    sd_bus_message* raw = nullptr;
    Reply reply = Call(call, &raw);
    if (!reply.ok()) return reply;
    const Message answer(raw);
    CZTask task;
    // A result of 0 means there was no task to read. It is no errno value, so it is reported as a
    // malformed answer.
    if (const int result = ReadTask(answer.get(), task); result <= 0)
        return NotAnswered(result < 0 ? result : -EBADMSG);
    added = task;
    return {};
}

ITaskService::Reply DBusTaskService::ListTasks(std::vector<CZTask>& tasks) {
    sd_bus_message* call = NewCall(TaskBus::kInterface, "ListTasks");
    if (!call) return NotAnswered(-ENOMEM);
    sd_bus_message* raw = nullptr;
    Reply reply = Call(call, &raw);
    if (!reply.ok()) return reply;
    const Message answer(raw);
    if (const int result =
            sd_bus_message_enter_container(answer.get(), 'a', TaskBus::TaskSignature().c_str());
        result <= 0)
        return NotAnswered(result < 0 ? result : -EBADMSG);
    // Collected apart, so a malformed entry halfway through leaves the caller's list as it was.
    std::vector<CZTask> read;
    for (;;) {
        CZTask task;
        const int result = ReadTask(answer.get(), task);
        if (result < 0) return NotAnswered(result);
        if (result == 0) break;
        read.push_back(task);
    }
    tasks = std::move(read);
    return {};
}

ITaskService::Reply DBusTaskService::RemoveTask(std::int64_t storeId) {
    sd_bus_message* call = NewCall(TaskBus::kInterface, "RemoveTask");
    if (!call) return NotAnswered(-ENOMEM);
    // The type 'x' is a signed 64-bit integer, the width of storeId.
    if (const int result = sd_bus_message_append_basic(call, 'x', &storeId); result < 0) {
        sd_bus_message_unref(call);
        return NotAnswered(result);
    }
    sd_bus_message* raw = nullptr;
    Reply reply = Call(call, &raw);
    // Only success or failure matters here, so the answer is dropped unread; raw is still null if
    // none was stored.
    sd_bus_message_unref(raw);
    return reply;
}

ITaskService::Reply DBusTaskService::ChangeWindow(WindowRequest request) {
    // A request other than Show or Hide is sent as Toggle.
    const char* member = request == WindowRequest::Show   ? "Show"
                         : request == WindowRequest::Hide ? "Hide"
                                                          : "Toggle";
    sd_bus_message* call = NewCall(TaskBus::kInterface, member);
    if (!call) return NotAnswered(-ENOMEM);
    sd_bus_message* raw = nullptr;
    Reply reply = Call(call, &raw);
    sd_bus_message_unref(raw);
    return reply;
}
