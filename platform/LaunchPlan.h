#pragma once

#include <optional>
#include <string>
#include <vector>

// How a command is started: which program runs with which argument vector. Web addresses and
// documents go to xdg-open; executables run themselves. Nothing passes through a shell.
struct LaunchPlan {
    std::string program;                 // the path to run; empty when it cannot be started
    std::vector<std::string> arguments;  // the argument vector, the program's name first
    std::string failure;                 // for the user, when program is empty

    bool CanStart() const { return !program.empty(); }
};

LaunchPlan PlanLaunch(const std::string& file, const std::optional<std::string>& parameters);

// The executable that a bare program name names on PATH, or nullopt.
std::optional<std::string> FindOnPath(const std::string& name);

// The texts the user sees when a command cannot be started.
inline constexpr const char* kLaunchNotFound = "找不到该程序或文件";
inline constexpr const char* kLaunchNoOpener = "找不到打开它的程序 xdg-open";
