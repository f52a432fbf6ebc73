#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "platform/Clock.h"
#include "scheduling/CDateTime.h"

// The moment a command works from: `--now TIME`, or the clock's current second. Once started,
// the clock stands still at that moment for the life of the object, so every rule that reads
// the clock (plans, validation) sees the same time as the command itself.
class CliNow {
public:
    CliNow() = default;
    CliNow(const CliNow&) = delete;
    CliNow& operator=(const CliNow&) = delete;

    // Reads `--now TIME` at args[index].
    OptionTake Take(const CliArgs& args, std::size_t& index, std::string& error);
    // Whether the command was given a moment of its own with --now.
    bool Given() const { return m_given.has_value(); }
    // Stops the clock at the moment and returns it.
    CDateTime Start();

private:
    std::optional<CDateTime> m_given;
    std::optional<ManualClock> m_clock;
    std::optional<ScopedClock> m_scope;
};
