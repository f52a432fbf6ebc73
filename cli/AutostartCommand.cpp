// tockwellctl autostart [on|off]: starts the Tockwell beside tockwellctl with the desktop
// session, or no longer; without an argument, says which it is.
#include <unistd.h>

#include "cli/CliCommand.h"
#include "platform/AutostartEntry.h"
#include "platform/ExecutablePath.h"

namespace {

constexpr const char* kUsage =
    "autostart [on|off]   start Tockwell with the desktop session, or not";

// The program an autostart entry starts: the tockwell installed beside this tockwellctl.
std::optional<std::string> ProgramBesideUs() {
    const std::optional<std::string> self = ExecutablePath();
    if (!self) return std::nullopt;
    const std::string program = self->substr(0, self->find_last_of('/') + 1) + "tockwell";
    if (access(program.c_str(), X_OK) != 0) return std::nullopt;
    return program;
}

int RunAutostart(const CliArgs& args, std::ostream& out, std::ostream& err) {
    if (args.size() > 1 || (args.size() == 1 && args[0] != "on" && args[0] != "off")) {
        err << "tockwellctl autostart: give on or off\nusage: tockwellctl autostart [on|off]\n";
        return kExitUsage;
    }
    const AutostartEntry entry(AutostartEntry::DefaultPath());
    if (args.empty()) {
        out << (entry.IsOn() ? "on" : "off") << "\n";
        return kExitOk;
    }
    std::string error;
    if (args[0] == "off") {
        if (entry.TurnOff(error)) return kExitOk;
    } else if (const std::optional<std::string> program = ProgramBesideUs()) {
        if (entry.TurnOn(*program, error)) return kExitOk;
    } else {
        error = "no tockwell program beside tockwellctl to start";
    }
    err << "tockwellctl autostart: " << error << "\n";
    return kExitEvalFailed;
}

const CliRegistration kRegistration("autostart", kUsage, RunAutostart);

}  // namespace
