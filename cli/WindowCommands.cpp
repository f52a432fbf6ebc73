// tockwellctl toggle | show | hide: shows or hides the running Tockwell's window. Bound to a
// desktop shortcut, toggle is the global hot key where the X11 one is not available (Wayland).
#include "cli/CliCommand.h"
#include "cli/RunningTockwell.h"

namespace {

using WindowRequest = ITaskService::WindowRequest;

// Shared body of the three commands. Arguments are checked before connecting, so a usage mistake
// gives kExitUsage even when no Tockwell runs; a missing Tockwell gives kExitEvalFailed instead.
// The name serves the messages alone, and request decides what happens to the window.
int ChangeWindow(const char* name, WindowRequest request, const CliArgs& args, std::ostream& err) {
    if (!args.empty()) {
        err << "tockwellctl " << name << ": unexpected argument " << args[0]
            << "\nusage: tockwellctl " << name << "\n";
        return kExitUsage;
    }
    const auto running = ConnectRunningTockwell();
    if (!running) {
        err << "tockwellctl " << name << ": Tockwell is not running\n";
        return kExitEvalFailed;
    }
    return ReportServiceFailure(running->ChangeWindow(request), running->StorePath(), err);
}

// Constructing these namespace-scope objects registers the commands during static initialisation.
// The lambdas drop the output stream, since ChangeWindow writes its messages to err, and bind the
// name to its request. The usage texts are padded so that the descriptions line up.
const CliRegistration kToggle("toggle", "toggle   show the running Tockwell's window, or hide it",
                              [](const CliArgs& args, std::ostream&, std::ostream& err) {
                                  return ChangeWindow("toggle", WindowRequest::Toggle, args, err);
                              });
const CliRegistration kShow("show", "show     show the running Tockwell's window",
                            [](const CliArgs& args, std::ostream&, std::ostream& err) {
                                return ChangeWindow("show", WindowRequest::Show, args, err);
                            });
const CliRegistration kHide("hide", "hide     hide the running Tockwell's window",
                            [](const CliArgs& args, std::ostream&, std::ostream& err) {
                                return ChangeWindow("hide", WindowRequest::Hide, args, err);
                            });

}  // namespace
