#pragma once

#include "platform/CommandLauncher.h"

// Starts commands for real: xdg-open for web addresses and documents, posix_spawn with an
// argument vector for programs. The child runs detached in a session of its own, with the
// program's environment and working directory, and is reaped when it ends.
class DesktopLauncher final : public CommandLauncher {
public:
    Result Launch(const std::string& file, const std::optional<std::string>& parameters) override;
};
