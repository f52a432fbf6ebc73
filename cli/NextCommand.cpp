// tockwellctl next TASK [--now TIME] [--count N]: the coming run times of a task, followed as
// the running program follows it.
#include <cstdint>

#include "cli/CliCommand.h"
#include "cli/CliTime.h"
#include "cli/TimedTaskArguments.h"
#include "scheduling/NextRun.h"

namespace {

const std::string kUsage =
    std::string("next ") + TaskOptions::kTimingUsage + " [--now TIME] [--count N]";
// A task that found no run for this many days in a row is reported as without one.
constexpr int kMaxDaysWithoutRun = 1000;

int RunNext(const CliArgs& args, std::ostream& out, std::ostream& err) {
    TimedTaskArguments arguments;
    int count = 1;
    std::string error;
    const auto takeCount = [&count](const CliArgs& a, std::size_t& i, std::string& e) {
        if (a[i] != "--count") return OptionTake::NotOurs;
        const std::optional<std::string> value = TakeOptionValue(a, i, e);
        if (!value) return OptionTake::Failed;
        const std::optional<int> number = ParseBoundedInt(*value, 1, 999999999);
        if (!number) {
            e = "--count needs a whole number of at least 1, not '" + *value + "'";
            return OptionTake::Failed;
        }
        count = *number;
        return OptionTake::Taken;
    };
    if (arguments.Parse(args, takeCount, error) && !arguments.Positionals().empty())
        error = "unexpected argument " + arguments.Positionals()[0];
    if (!error.empty()) {
        err << "tockwellctl next: " << error << "\nusage: tockwellctl " << kUsage << "\n";
        return kExitUsage;
    }
    std::optional<CZTask> task = arguments.MakeTask(err);
    if (!task) return kExitUsage;

    // The search goes on one second past each run, as when the task is armed again after a
    // run; a day without a run left goes on from the next midnight, as the day timer re-arms.
    CDateTime reference = arguments.Now();
    int daysWithoutRun = 0;
    for (int printed = 0; printed < count;) {
        std::int32_t seconds = 0;
        const int code = ComputeNextRun(*task, seconds, reference);
        if (code == NR_OK) {
            const CDateTime run = reference + CDateTimeSpan::FromSeconds(seconds);
            out << FormatCliTime(run) << "\n";
            reference = run + CDateTimeSpan(CDateTimeSpan::kOneSecond);
            ++printed;
            daysWithoutRun = 0;
            continue;
        }
        if (code != NR_NOT_TODAY || ++daysWithoutRun >= kMaxDaysWithoutRun) {
            out << NextRunCodeName(code) << "\n";
            break;
        }
        reference = StartOfNextDay(reference);
        if (!reference.IsValid()) {
            out << NextRunCodeName(code) << "\n";
            break;
        }
    }
    return kExitOk;
}

const CliRegistration kRegistration("next", kUsage, RunNext);

}  // namespace
