// tockwellctl add TASK ACTION [--store PATH] [--now TIME]: makes a task with the new-task
// dialog's checks and appends it to the store; prints its id and DTSet.
#include "cli/CliCommand.h"
#include "cli/CliNow.h"
#include "cli/RunningTockwell.h"
#include "cli/StoreOption.h"
#include "cli/TaskOptions.h"
#include "scheduling/BuildNewTask.h"

namespace {

const std::string kUsage = std::string("add ") + TaskOptions::kTimingUsage + " " +
                           TaskOptions::kActionUsage + " [--store PATH] [--now TIME]";

int RunAdd(const CliArgs& args, std::ostream& out, std::ostream& err) {
    CliNow clock;
    TaskOptions options(TaskOptions::Scope::TimingAndAction);
    StoreOption store;
    std::string error;
    for (std::size_t i = 0; i < args.size() && error.empty();) {
        OptionTake took = clock.Take(args, i, error);
        if (took == OptionTake::NotOurs) took = options.Take(args, i, error);
        if (took == OptionTake::NotOurs) took = store.Take(args, i, error);
        if (took == OptionTake::NotOurs) error = "unexpected argument " + args[i];
    }
    std::optional<NewTaskFields> fields;
    if (error.empty()) fields = options.Fields(error);
    if (!fields) {
        err << "tockwellctl add: " << error << "\nusage: tockwellctl " << kUsage << "\n";
        return kExitUsage;
    }
    // A running Tockwell that holds the store takes the task in itself, so its window shows it
    // at once; it makes the task at its own present moment, so a command given --now writes
    // the store itself.
    if (!clock.Given()) {
        if (const auto running = TockwellHoldingStore(store.Path())) {
            CZTask added;
            const ITaskService::Reply reply = running->AddTask(*fields, added);
            if (!reply.ok()) return ReportServiceFailure(reply, store.Path(), err);
            out << StoredTaskHeading(added) << "\n";
            return kExitOk;
        }
    }
    NewTaskOutcome outcome = BuildNewTask(*fields, clock.Start());
    if (!outcome.ok()) {
        err << outcome.error << "\n";
        return kExitUsage;
    }

    CTaskStore taskStore(store.Path());
    CollectingTaskSink tasks;
    if (const int code = OpenStoreForCli(taskStore, tasks, err); code != kExitOk) return code;
    if (!taskStore.InsertTask(*outcome.task)) {
        PrintStoreFailure(taskStore, err);
        return kExitEvalFailed;
    }
    out << StoredTaskHeading(*outcome.task) << "\n";
    return kExitOk;
}

const CliRegistration kRegistration("add", kUsage, RunAdd);

}  // namespace
