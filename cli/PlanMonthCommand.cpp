// tockwellctl plan-month YYYY-MM TASK [--now TIME]: the first run of each day of a month.
#include "cli/CliCommand.h"
#include "cli/CliTime.h"
#include "cli/TimedTaskArguments.h"
#include "scheduling/TaskPlans.h"

namespace {

const std::string kUsage =
    std::string("plan-month YYYY-MM ") + TaskOptions::kTimingUsage + " [--now TIME]";

int RunPlanMonth(const CliArgs& args, std::ostream& out, std::ostream& err) {
    TimedTaskArguments arguments;
    std::string error;
    std::optional<std::pair<int, int>> month;
    if (arguments.Parse(args, nullptr, error)) {
        if (arguments.Positionals().size() != 1)
            error = "give one month YYYY-MM";
        else if (!(month = ParseCliMonth(arguments.Positionals()[0])))
            error = "not a month YYYY-MM: '" + arguments.Positionals()[0] + "'";
    }
    if (!error.empty()) {
        err << "tockwellctl plan-month: " << error << "\nusage: tockwellctl " << kUsage << "\n";
        return kExitUsage;
    }
    std::optional<CZTask> task = arguments.MakeTask(err);
    if (!task) return kExitUsage;

    std::vector<CDateTime> runs;
    if (!PlanMonth(month->first, month->second, *task, runs)) {
        out << "refused\n";
        return kExitOk;
    }
    for (const CDateTime& run : runs) out << FormatCliTime(run) << "\n";
    return kExitOk;
}

const CliRegistration kRegistration("plan-month", kUsage, RunPlanMonth);

}  // namespace
