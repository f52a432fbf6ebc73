#pragma once

#include <optional>
#include <string>

// Where the store lives: "ZTT.mdb" beside the executable; when that folder is not writable (an
// installed program), in the user's data folder; when the executable's path is unknown, in the
// current directory.
std::string StorePath();

// The rule of StorePath with its inputs given, so it can be tested. xdgDataHome and home are the
// environment variables (null when unset).
std::string ChooseStorePath(const std::optional<std::string>& executablePath,
                            bool executableDirWritable, const char* xdgDataHome, const char* home);
