#include "runtime/StorePath.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kStoreFileName = "ZTT.mdb";

std::optional<std::string> ExecutablePath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || path.empty()) return std::nullopt;
    return path.string();
}

std::string DirectoryOf(const std::string& file) {
    return file.substr(0, file.find_last_of('/') + 1);
}

}  // namespace

std::string ChooseStorePath(const std::optional<std::string>& executablePath,
                            bool executableDirWritable, const char* xdgDataHome, const char* home) {
    if (!executablePath || executablePath->find('/') == std::string::npos) return kStoreFileName;
    if (executableDirWritable) return DirectoryOf(*executablePath) + kStoreFileName;
    // An installed program: keep the tasks in the user's data folder. Relative values of
    // XDG_DATA_HOME are to be ignored.
    std::string dataHome;
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        dataHome = xdgDataHome;
    } else if (home != nullptr && home[0] == '/') {
        dataHome = std::string(home) + "/.local/share";
    } else {
        return kStoreFileName;
    }
    return dataHome + "/Larkmoor/Tockwell/" + kStoreFileName;
}

std::string StorePath() {
    const std::optional<std::string> executable = ExecutablePath();
    const bool writable = executable && access(DirectoryOf(*executable).c_str(), W_OK | X_OK) == 0;
    return ChooseStorePath(executable, writable, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}
