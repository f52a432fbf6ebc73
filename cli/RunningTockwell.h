#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "runtime/ITaskService.h"

// The running Tockwell as tockwellctl finds it: on the session bus, or (in tests) wherever a
// ScopedRunningTockwell points. Null when no copy answers.
std::unique_ptr<ITaskService> ConnectRunningTockwell();

// The running Tockwell when it holds the store at storePath, so that a command on that store
// goes through the program (which then shows and keeps the change at once); null otherwise,
// and the command opens the store itself.
std::unique_ptr<ITaskService> TockwellHoldingStore(const std::string& storePath);

// Tells on err why a call to the running program failed, in the words the same failure has
// when the store is opened directly, and gives the exit code.
int ReportServiceFailure(const ITaskService::Reply& reply, const std::string& storePath,
                         std::ostream& err);

// Puts another way of finding the running program in place for the object's life.
class ScopedRunningTockwell {
public:
    using Connect = std::function<std::unique_ptr<ITaskService>()>;
    explicit ScopedRunningTockwell(Connect connect);
    ~ScopedRunningTockwell();
    ScopedRunningTockwell(const ScopedRunningTockwell&) = delete;
    ScopedRunningTockwell& operator=(const ScopedRunningTockwell&) = delete;

private:
    Connect m_previous;
};
