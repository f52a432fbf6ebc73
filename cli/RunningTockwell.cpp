#include "cli/RunningTockwell.h"

#include <sys/stat.h>

#include "cli/CliCommand.h"
#include "cli/DBusTaskService.h"

namespace {

ScopedRunningTockwell::Connect& Connector() {
    static ScopedRunningTockwell::Connect connect = [] {
        return std::unique_ptr<ITaskService>(DBusTaskService::Connect());
    };
    return connect;
}

bool SameFile(const std::string& first, const std::string& second) {
    struct stat a {};
    struct stat b {};
    return stat(first.c_str(), &a) == 0 && stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

}  // namespace

std::unique_ptr<ITaskService> ConnectRunningTockwell() {
    return Connector()();
}

std::unique_ptr<ITaskService> TockwellHoldingStore(const std::string& storePath) {
    std::unique_ptr<ITaskService> service = ConnectRunningTockwell();
    if (service && SameFile(service->StorePath(), storePath)) return service;
    return nullptr;
}

int ReportServiceFailure(const ITaskService::Reply& reply, const std::string& storePath,
                         std::ostream& err) {
    using Failure = ITaskService::Reply::Failure;
    switch (reply.failure) {
        case Failure::None:
            return kExitOk;
        case Failure::InvalidTask:
            err << reply.text << "\n";
            return kExitUsage;
        case Failure::StoreFailed:
            err << "tockwellctl: " << storePath << ": " << reply.text << "\n";
            return kExitEvalFailed;
        case Failure::NoSuchTask:
        case Failure::NotAnswered:
            break;
    }
    err << "tockwellctl: Tockwell did not do it: " << reply.text << "\n";
    return kExitEvalFailed;
}

ScopedRunningTockwell::ScopedRunningTockwell(Connect connect) : m_previous(Connector()) {
    Connector() = std::move(connect);
}

ScopedRunningTockwell::~ScopedRunningTockwell() {
    Connector() = std::move(m_previous);
}
