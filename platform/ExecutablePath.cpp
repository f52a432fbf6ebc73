/*
 * Asks the kernel for the running program's path and cuts paths after their last '/'.
 */
#include "platform/ExecutablePath.h"

#include <filesystem>
#include <system_error>

std::optional<std::string> ExecutablePath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || path.empty()) return std::nullopt;
    return path.string();
}

std::string DirectoryOf(const std::string& file) {
    // Without a '/', npos + 1 wraps to 0, giving an empty folder.
    return file.substr(0, file.find_last_of('/') + 1);
}
