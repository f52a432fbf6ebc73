#include "cli/StoreOption.h"

#include <sys/stat.h>

#include <cerrno>

#include "cli/CliTime.h"
#include "runtime/StorePath.h"

OptionTake StoreOption::Take(const CliArgs& args, std::size_t& index, std::string& error) {
    if (args[index] != "--store") return OptionTake::NotOurs;
    m_path = TakeOptionValue(args, index, error);
    return m_path ? OptionTake::Taken : OptionTake::Failed;
}

std::string StoreOption::Path() const {
    return m_path ? *m_path : StorePath();
}

bool StoreOption::FileExists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 || errno != ENOENT;
}

std::string StoredTaskHeading(const CZTask& task) {
    return std::to_string(task.StoreId) + "  " + FormatCliTime(task.DTSet);
}

void PrintStoreFailure(const CTaskStore& store, std::ostream& err) {
    err << "tockwellctl: " << store.Path() << ": " << StoreFailureText(store.LastFailure()) << "\n";
}

int OpenStoreForCli(CTaskStore& store, CollectingTaskSink& tasks, std::ostream& err) {
    if (store.Load(tasks)) return kExitOk;
    if (store.LastFailure() == StoreFailure::HeldByAnotherProcess) {
        err << "Tockwell is running and holds the task store\n";
        return kExitStoreHeld;
    }
    err << "tockwellctl: " << store.Path() << ": " << StoreFailureText(store.LastFailure()) << "\n";
    return kExitEvalFailed;
}
