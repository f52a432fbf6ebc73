#include "cli/CliNow.h"

#include "cli/CliTime.h"

OptionTake CliNow::Take(const CliArgs& args, std::size_t& index, std::string& error) {
    if (args[index] != "--now") return OptionTake::NotOurs;
    const std::optional<std::string> value = TakeOptionValue(args, index, error);
    if (!value) return OptionTake::Failed;
    m_given = ParseCliTime(*value);
    if (!m_given) {
        error = "--now needs a time YYYY-MM-DD HH:MM:SS or YYYY-MM-DD, not '" + *value + "'";
        return OptionTake::Failed;
    }
    return OptionTake::Taken;
}

CDateTime CliNow::Start() {
    std::time_t moment = CurrentClock().Now();
    if (m_given) {
        if (const std::optional<std::time_t> given = m_given->ToTimeT()) moment = *given;
    }
    m_scope.reset();
    m_clock.emplace(moment);
    m_scope.emplace(*m_clock);
    // A local time that the zone skips (a daylight-saving gap) reads back as the clock shows it.
    return CDateTime::Now();
}
