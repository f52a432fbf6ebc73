#pragma once

#include <optional>
#include <string>

// The running program's own file, read from /proc so that it works before any framework is up;
// absent when the system will not say. The store, the browser library and the web page are found
// beside it.
std::optional<std::string> ExecutablePath();

// The folder part of a path, with its final '/'; empty for a bare name.
std::string DirectoryOf(const std::string& file);
