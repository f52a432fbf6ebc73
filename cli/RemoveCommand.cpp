// tockwellctl remove DTSET [--store PATH]: deletes the stored task with that creation time.
#include <algorithm>

#include "cli/CliCommand.h"
#include "cli/CliTime.h"
#include "cli/StoreOption.h"

namespace {

constexpr const char* kUsage = "remove DTSET [--store PATH]";

int RunRemove(const CliArgs& args, std::ostream& /*out*/, std::ostream& err) {
    StoreOption store;
    std::optional<std::string> key;
    std::string error;
    for (std::size_t i = 0; i < args.size() && error.empty();) {
        const OptionTake took = store.Take(args, i, error);
        if (took != OptionTake::NotOurs) continue;
        if (args[i].rfind("--", 0) == 0 || key) {
            error = "unexpected argument " + args[i];
        } else {
            key = args[i++];
        }
    }
    std::optional<CDateTime> dtset;
    if (error.empty() && !key) error = "the DTSet of the task is missing";
    if (error.empty() && !(dtset = ParseCliTime(*key))) {
        error = "DTSET is a time YYYY-MM-DD HH:MM:SS, not '" + *key + "'";
    }
    if (!error.empty()) {
        err << "tockwellctl remove: " << error << "\nusage: tockwellctl " << kUsage << "\n";
        return kExitUsage;
    }

    const std::string notFound = "tockwellctl remove: no task with DTSet " + *key + "\n";
    if (!store.FileExists()) {
        err << notFound;
        return kExitEvalFailed;
    }
    CTaskStore taskStore(store.Path());
    CollectingTaskSink tasks;
    if (const int code = OpenStoreForCli(taskStore, tasks, err); code != kExitOk) return code;
    const auto found = std::find_if(tasks.tasks.begin(), tasks.tasks.end(),
                                    [&](const auto& task) { return task->DTSet == *dtset; });
    if (found == tasks.tasks.end()) {
        err << notFound;
        return kExitEvalFailed;
    }
    if (!taskStore.DeleteTask(**found)) {
        PrintStoreFailure(taskStore, err);
        return kExitEvalFailed;
    }
    return kExitOk;
}

const CliRegistration kRegistration("remove", kUsage, RunRemove);

}  // namespace
