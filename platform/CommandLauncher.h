#pragma once

#include <optional>
#include <string>

// Opens a program, document, folder or web address with its default action, as the desktop
// would. Tests put a recording stub in its place.
class CommandLauncher {
public:
    struct Result {
        bool started = false;
        std::string reason;  // why it could not be started, for the user
    };

    virtual ~CommandLauncher() = default;
    // `parameters` is absent when the command has none (which differs from an empty text only
    // in what the caller asked for; both pass no arguments).
    virtual Result Launch(const std::string& file,
                          const std::optional<std::string>& parameters) = 0;
};
