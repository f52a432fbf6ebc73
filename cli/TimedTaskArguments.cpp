/*
 * Sorts a command's arguments into clock, task, command-specific and positional ones, then builds
 * the task from the result. MakeTask uses the fields that a successful Parse stored, so Parse
 * comes first.
 */
#include "cli/TimedTaskArguments.h"

#include "scheduling/BuildNewTask.h"

bool TimedTaskArguments::Parse(const CliArgs& args, const OwnOption& takeOwn, std::string& error) {
    for (std::size_t i = 0; i < args.size();) {
        OptionTake took = m_clock.Take(args, i, error);
        if (took == OptionTake::NotOurs) took = m_options.Take(args, i, error);
        if (took == OptionTake::NotOurs && takeOwn) took = takeOwn(args, i, error);
        if (took == OptionTake::Failed) return false;
        if (took == OptionTake::Taken) continue;
        // Nobody claimed this argument: two leading dashes make it an error, while anything else,
        // -x included, becomes a positional word.
        if (args[i].rfind("--", 0) == 0) {
            error = "unknown option " + args[i];
            return false;
        }
        m_positionals.push_back(args[i++]);
    }
    const std::optional<NewTaskFields> fields = m_options.Fields(error);
    if (!fields) return false;
    m_fields = *fields;
    return true;
}

std::optional<CZTask> TimedTaskArguments::MakeTask(std::ostream& err) {
    m_now = m_clock.Start();
    NewTaskOutcome outcome = BuildTimedTask(m_fields, m_now);
    if (!outcome.ok()) {
        err << outcome.error << "\n";
        return std::nullopt;
    }
    return std::move(outcome.task);
}
