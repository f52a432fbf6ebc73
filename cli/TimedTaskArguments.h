#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/CliNow.h"
#include "cli/TaskOptions.h"
#include "scheduling/CZTask.h"

// The arguments the commands that follow a task's timing share: the TASK options, `--now`,
// options of the command's own, and positional words.
class TimedTaskArguments {
public:
    using OwnOption =
        std::function<OptionTake(const CliArgs& args, std::size_t& index, std::string& error)>;

    // False and an error text on bad usage.
    bool Parse(const CliArgs& args, const OwnOption& takeOwn, std::string& error);
    const std::vector<std::string>& Positionals() const { return m_positionals; }

    // Stops the clock at the command's moment and makes the task with the dialog's checks (no
    // action check). On a failed check, writes its text to err and gives nullopt.
    std::optional<CZTask> MakeTask(std::ostream& err);
    // The moment MakeTask used.
    const CDateTime& Now() const { return m_now; }

private:
    CliNow m_clock;
    TaskOptions m_options{TaskOptions::Scope::Timing};
    NewTaskFields m_fields;
    std::vector<std::string> m_positionals;
    CDateTime m_now;
};
