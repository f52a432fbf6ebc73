#include "platform/DesktopLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/LaunchPlan.h"

extern char** environ;

namespace {

constexpr const char* kNotExecutable = "该文件不能执行";
constexpr const char* kCannotStart = "无法启动: ";

std::string ReasonFor(int error) {
    if (error == ENOENT) return kLaunchNotFound;
    if (error == EACCES || error == ENOEXEC) return kNotExecutable;
    return std::string(kCannotStart) + std::strerror(error);
}

// Waits for the child in the background so that it leaves no zombie; the child may run for
// as long as it likes.
void ReapWhenDone(pid_t child) {
    try {
        std::thread([child] {
            while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the child is left for init to reap when we end; the run itself
        // went ahead, so this is no failure.
    }
}

// Returns 0 or the error number of the failed start.
int Spawn(const LaunchPlan& plan, pid_t& child) {
    std::vector<char*> argv;
    for (const auto& argument : plan.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own detaches the child from our terminal and process group; it starts
    // with no blocked signals and default handlers, whatever the calling thread had.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Our descriptors (the task store above all) are not the child's business.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    const int error =
        posix_spawn(&child, plan.program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error;
}

}  // namespace

CommandLauncher::Result DesktopLauncher::Launch(const std::string& file,
                                                const std::optional<std::string>& parameters) {
    const LaunchPlan plan = PlanLaunch(file, parameters);
    if (!plan.CanStart()) return {false, plan.failure};
    pid_t child = 0;
    if (const int error = Spawn(plan, child); error != 0) return {false, ReasonFor(error)};
    ReapWhenDone(child);
    return {true, {}};
}
