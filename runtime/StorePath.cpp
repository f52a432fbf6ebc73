/*
 * Picks the store file's path: StorePath gathers the facts from the system, and ChooseStorePath
 * decides from them alone.
 */
#include "runtime/StorePath.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/ExecutablePath.h"
#include "platform/XdgBaseDirectory.h"

namespace {

constexpr const char* kStoreFileName = "ZTT.mdb";

}  // namespace

std::string ChooseStorePath(const std::optional<std::string>& executablePath,
                            bool executableDirWritable, const char* xdgDataHome, const char* home) {
    // A path without a slash names no folder, so it counts as unknown.
    if (!executablePath || executablePath->find('/') == std::string::npos) return kStoreFileName;
    if (executableDirWritable) return DirectoryOf(*executablePath) + kStoreFileName;
    // An installed program: keep the tasks in the user's data folder.
    const std::string dataHome = XdgBaseDirectory(xdgDataHome, home, ".local/share");
    if (dataHome.empty()) return kStoreFileName;
    return dataHome + "/Larkmoor/Tockwell/" + kStoreFileName;
}

std::string StorePath() {
    const std::optional<std::string> executable = ExecutablePath();
    // The path is tested first because an absent one must not be dereferenced. Creating a file in
    // a folder takes both write and search permission.
    const bool writable = executable && access(DirectoryOf(*executable).c_str(), W_OK | X_OK) == 0;
    return ChooseStorePath(executable, writable, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}
