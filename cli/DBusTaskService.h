#pragma once

#include <memory>
#include <string>

#include "runtime/ITaskService.h"

struct sd_bus;
struct sd_bus_message;

// The running Tockwell reached over the user's session bus (sd-bus, so tockwellctl needs no Qt).
// Calls never start the program: a Tockwell that is not running is simply not there.
class DBusTaskService final : public ITaskService {
public:
    // Null when there is no session bus or no Tockwell on it.
    static std::unique_ptr<DBusTaskService> Connect();
    ~DBusTaskService() override;
    DBusTaskService(const DBusTaskService&) = delete;
    DBusTaskService& operator=(const DBusTaskService&) = delete;

    std::string StorePath() override { return m_storePath; }
    Reply AddTask(const NewTaskFields& fields, CZTask& added) override;
    Reply ListTasks(std::vector<CZTask>& tasks) override;
    Reply RemoveTask(std::int64_t storeId) override;
    Reply ChangeWindow(WindowRequest request) override;

private:
    explicit DBusTaskService(sd_bus* bus) : m_bus(bus) {}
    // A call of one of the program's methods; null when sd-bus cannot make one.
    sd_bus_message* NewCall(const char* interface, const char* member);
    // Sends the call (taking it) and waits for the answer; *answer holds it on success.
    Reply Call(sd_bus_message* call, sd_bus_message** answer);

    sd_bus* m_bus;
    std::string m_storePath;
};
