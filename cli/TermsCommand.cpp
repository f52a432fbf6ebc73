// tockwellctl terms YEAR: the year's 24 solar terms in China Standard Time.
#include <algorithm>
#include <cstdio>
#include <string>

#include "calendar/SolarTerms.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/DateArgument.h"

namespace {

constexpr const char* kUsage = "usage: tockwellctl terms YEAR\n";

// HH:MM rounded to the nearest minute, as almanacs print it; a moment in the last half minute
// of a day stays on that day.
std::string MinuteText(int32_t second) {
    const int minute = std::min(static_cast<int>((second + 30) / 60), 24 * 60 - 1);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
    return text;
}

int RunTerms(const CliArgs& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << kUsage;
        return kExitUsage;
    }
    const std::optional<int> year =
        ParseBoundedInt(args[0], kFirstSolarTermYear, kLastSolarTermYear);
    if (!year) {
        err << "tockwellctl terms: '" << args[0] << "' is not a year from " << kFirstSolarTermYear
            << " to " << kLastSolarTermYear << "\n"
            << kUsage;
        return kExitUsage;
    }
    for (const SolarTermMoment& term : *SolarTermsOfYear(*year)) {
        out << FormatDateArgument(term.date) << ' ' << MinuteText(term.second) << ' '
            << SolarTermNames[term.number - 1] << '\n';
    }
    return kExitOk;
}

const CliRegistration kTerms("terms",
                             "terms YEAR   the year's 24 solar terms, China Standard Time "
                             "(1800 to 2200)",
                             RunTerms);

}  // namespace
