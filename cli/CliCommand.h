#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// Exit codes every subcommand keeps to, because scripts read them.
enum CliExit : int {
    kExitOk = 0,
    kExitEvalFailed = 1,
    kExitUsage = 2,
    kExitStoreHeld = 3,
};

using CliArgs = std::vector<std::string>;
using CliHandler = std::function<int(const CliArgs& args, std::ostream& out, std::ostream& err)>;

struct CliCommand {
    std::string usage;  // one line, shown by `tockwellctl help`
    CliHandler run;
};

// Subcommands register themselves from their own file with a static CliRegistration.
std::map<std::string, CliCommand>& CliCommands();

struct CliRegistration {
    CliRegistration(const std::string& name, std::string usage, CliHandler run);
};

// Runs `tockwellctl ARGS...` (args exclude the program name) and returns the exit code.
int RunCli(const CliArgs& args, std::ostream& out, std::ostream& err);
