// tockwellctl cal [YYYY-MM]: a month as a terminal calendar with lunar dates.
#include <optional>

#include "cli/CliCommand.h"
#include "cli/DateArgument.h"
#include "cli/MonthSheet.h"

namespace {

int RunCal(const CliArgs& args, std::ostream& out, std::ostream& err) {
    if (args.size() > 1) {
        err << "usage: tockwellctl cal [YYYY-MM]\n";
        return kExitUsage;
    }
    const std::optional<SolarDate> today = SolarDateOf(CDateTime::Now());
    const std::optional<SolarDate> month = args.empty() ? today : ParseMonthArgument(args[0]);
    if (!month) {
        if (args.empty()) {
            err << "tockwellctl cal: cannot read today's date from the system clock\n";
        } else {
            err << "tockwellctl cal: '" << args[0] << "' is not a month of the form YYYY-MM\n";
        }
        return kExitUsage;
    }
    out << RenderMonthSheet(month->year, month->month, today);
    return kExitOk;
}

const CliRegistration kCal("cal",
                           "cal [YYYY-MM]   the month (default: this one) with the lunar date of "
                           "each day",
                           RunCal);

}  // namespace
