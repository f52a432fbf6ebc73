#pragma once

#include <optional>
#include <string>

#include "platform/CommandLauncher.h"

// Starts nothing and reports every command as started: for a manager that runs its tasks in a
// demo, a benchmark or a test without opening anything on the desktop.
class NullLauncher final : public CommandLauncher {
public:
    Result Launch(const std::string&, const std::optional<std::string>&) override {
        return {true, {}};
    }
};
