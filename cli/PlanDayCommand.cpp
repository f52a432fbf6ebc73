// tockwellctl plan-day DATE TASK [--now TIME]: the runs of a task on one day.
#include "cli/CliCommand.h"
#include "cli/CliTime.h"
#include "cli/TimedTaskArguments.h"
#include "scheduling/TaskPlans.h"

namespace {

const std::string kUsage =
    std::string("plan-day YYYY-MM-DD ") + TaskOptions::kTimingUsage + " [--now TIME]";

int RunPlanDay(const CliArgs& args, std::ostream& out, std::ostream& err) {
    TimedTaskArguments arguments;
    std::string error;
    std::optional<CDateTime> day;
    if (arguments.Parse(args, nullptr, error)) {
        if (arguments.Positionals().size() != 1)
            error = "give one day YYYY-MM-DD";
        else if (!(day = ParseCliDate(arguments.Positionals()[0])))
            error = "not a day YYYY-MM-DD: '" + arguments.Positionals()[0] + "'";
    }
    if (!error.empty()) {
        err << "tockwellctl plan-day: " << error << "\nusage: tockwellctl " << kUsage << "\n";
        return kExitUsage;
    }
    std::optional<CZTask> task = arguments.MakeTask(err);
    if (!task) return kExitUsage;

    std::vector<CDateTime> runs;
    if (!PlanDay(*day, *task, runs)) {
        out << "refused\n";
        return kExitOk;
    }
    for (const CDateTime& run : runs) out << FormatCliTime(run) << "\n";
    return kExitOk;
}

const CliRegistration kRegistration("plan-day", kUsage, RunPlanDay);

}  // namespace
