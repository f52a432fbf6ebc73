/*
 * Holds the table of subcommands and dispatches to them. Static CliRegistration objects fill the
 * table; RunCli looks up the first argument and passes the rest to its handler.
 */
#include "cli/CliCommand.h"

std::map<std::string, CliCommand>& CliCommands() {
    // Built on first use, so registrations work in whatever order the files' static objects are
    // initialised.
    static std::map<std::string, CliCommand> commands;
    return commands;
}

CliRegistration::CliRegistration(const std::string& name, std::string usage, CliHandler run) {
    // A name registered twice keeps the later entry.
    CliCommands()[name] = CliCommand{std::move(usage), std::move(run)};
}

namespace {

void PrintUsage(std::ostream& stream) {
    stream << "usage: tockwellctl COMMAND [ARGS...]\n";
    for (const auto& [name, command] : CliCommands()) stream << "  " << command.usage << "\n";
}

}  // namespace

int RunCli(const CliArgs& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        PrintUsage(err);
        return kExitUsage;
    }
    if (args[0] == "help" || args[0] == "--help") {
        PrintUsage(out);
        return kExitOk;
    }
    const auto found = CliCommands().find(args[0]);
    if (found == CliCommands().end()) {
        err << "tockwellctl: unknown command '" << args[0] << "'\n";
        PrintUsage(err);
        return kExitUsage;
    }
    return found->second.run(CliArgs(args.begin() + 1, args.end()), out, err);
}
