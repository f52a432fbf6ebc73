// tockwellctl lunar DATE [LAST_DATE]: the lunar date of every day from DATE to LAST_DATE.
#include <optional>

#include "calendar/LunarCalendar.h"
#include "calendar/LunarNames.h"
#include "cli/CliCommand.h"
#include "cli/DateArgument.h"

namespace {

// The day index of an argument inside the lunar tables, or an error on err.
std::optional<int32_t> ConvertibleDayIndex(const std::string& argument, std::ostream& err) {
    const std::optional<SolarDate> date = ParseDateArgument(argument);
    if (!date) {
        err << "tockwellctl lunar: '" << argument << "' is not a date of the form YYYY-MM-DD\n";
        return std::nullopt;
    }
    const int32_t index = *DayIndexFrom1901(date->year, date->month, date->day);
    if (index < 0 || index > kLastLunarDayIndex) {
        err << "tockwellctl lunar: " << argument
            << " has no lunar date; the lunar tables cover 1901-01-01 to 2051-02-10\n";
        return std::nullopt;
    }
    return index;
}

int RunLunar(const CliArgs& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args.size() > 2) {
        err << "usage: tockwellctl lunar DATE [LAST_DATE]\n";
        return kExitUsage;
    }
    const std::optional<int32_t> first = ConvertibleDayIndex(args[0], err);
    if (!first) return kExitUsage;
    const std::optional<int32_t> last =
        args.size() == 2 ? ConvertibleDayIndex(args[1], err) : first;
    if (!last) return kExitUsage;
    if (*last < *first) {
        err << "tockwellctl lunar: LAST_DATE " << args[1] << " is before DATE " << args[0] << "\n";
        return kExitUsage;
    }

    SolarDate date = *ParseDateArgument(args[0]);
    for (int32_t index = *first; index <= *last; ++index, date = NextSolarDay(date)) {
        const LunarDate lunar = *LunarFromDayIndex(index);
        out << FormatDateArgument(date) << ' ' << lunar.year << ' ' << lunar.month << ' '
            << lunar.day << ' ' << LunarDayText(lunar.month, lunar.day) << '\n';
    }
    return kExitOk;
}

const CliRegistration kLunar("lunar",
                             "lunar DATE [LAST_DATE]   lunar date of each day from DATE to "
                             "LAST_DATE (YYYY-MM-DD)",
                             RunLunar);

}  // namespace
