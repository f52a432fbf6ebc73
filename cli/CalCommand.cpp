// tockwellctl cal [--plain] [YYYY-MM]: a month as a terminal calendar with lunar dates,
// festivals and solar terms.
#include <algorithm>
#include <optional>

#include "cli/CliCommand.h"
#include "cli/DateArgument.h"
#include "cli/MonthSheet.h"

namespace {

// Takes out --plain wherever it stands, then accepts at most one more argument, the month.
int RunCal(const CliArgs& arguments, std::ostream& out, std::ostream& err) {
    CliArgs args = arguments;
    const auto plain = std::find(args.begin(), args.end(), "--plain");
    // Decided before the erase, which invalidates the iterator.
    const bool withFestivals = plain == args.end();
    if (!withFestivals) args.erase(plain);
    // Only the first --plain was erased, so a repeated one is caught here along with unknown
    // options.
    if (args.size() > 1 || (args.size() == 1 && args[0].rfind("--", 0) == 0)) {
        err << "usage: tockwellctl cal [--plain] [YYYY-MM]\n";
        return kExitUsage;
    }
    // Read even when a month is given, because the sheet is passed today as well; it may then be
    // empty without stopping the command.
    const std::optional<SolarDate> today = LocalToday();
    const std::optional<SolarDate> month = args.empty() ? today : ParseMonthArgument(args[0]);
    if (!month) {
        if (args.empty()) {
            err << "tockwellctl cal: cannot read today's date from the system clock\n";
        } else {
            err << "tockwellctl cal: '" << args[0] << "' is not a month of the form YYYY-MM\n";
        }
        return kExitUsage;
    }
    out << RenderMonthSheet(month->year, month->month, today, withFestivals);
    return kExitOk;
}

// Constructed during static initialisation, which puts the command in the table without any call
// from elsewhere.
const CliRegistration kCal("cal",
                           "cal [--plain] [YYYY-MM]   the month (default: this one) with each "
                           "day's festival, solar term or lunar date (--plain: lunar dates only)",
                           RunCal);

}  // namespace
