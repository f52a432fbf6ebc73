#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "scheduling/NewTaskFields.h"

// The options that describe a task on the command line, filling the fields the new-task dialog
// fills. TASK (timing): `--every SECONDS --times N` (relative) or `--hours HOURTEXT
// [--days DATETEXT] [--minute M]` (absolute: the fields as a user types them), plus
// `[--begin TIME [--run-at-begin]] [--end TIME]`. ACTION, for commands that make a real task:
// `--cmd TEXT` and/or `--card TEXT [--one-card] [--auto-close SECONDS]`.
class TaskOptions {
public:
    enum class Scope { Timing, TimingAndAction };

    explicit TaskOptions(Scope scope) : m_scope(scope) {}

    // Takes args[index] (and its value) when it is one of our options, moving index past it.
    OptionTake Take(const CliArgs& args, std::size_t& index, std::string& error);
    // The fields once every argument has been seen; nullopt and an error text when the options
    // do not describe one task (no timing, both kinds, an option without the one it belongs to).
    std::optional<NewTaskFields> Fields(std::string& error) const;

    // The options in usage form, for a command's usage line.
    static const char* kTimingUsage;
    static const char* kActionUsage;

private:
    OptionTake TakeTiming(const std::string& name, const CliArgs& args, std::size_t& index,
                          std::string& error);
    OptionTake TakeAction(const std::string& name, const CliArgs& args, std::size_t& index,
                          std::string& error);

    Scope m_scope;
    NewTaskFields m_fields;
    bool m_every = false;
    bool m_times = false;
    bool m_hours = false;
    bool m_days = false;
    bool m_minute = false;
};
