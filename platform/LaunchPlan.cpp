#include "platform/LaunchPlan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace {

constexpr const char* kWhiteSpace = " \t\n\v\f\r";
// What execvp searches when PATH is unset.
constexpr const char* kDefaultPath = "/bin:/usr/bin";

// A scheme such as http:, mailto: or file: in front; one letter would be a drive, not a scheme.
bool IsWebAddress(const std::string& file) {
    const auto colon = file.find(':');
    if (colon == std::string::npos || colon < 2) return false;
    if (!std::isalpha(static_cast<unsigned char>(file[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(file[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

enum class PathKind { missing, executable, other };

PathKind Classify(const std::string& path) {
    struct stat status {};
    if (path.empty() || stat(path.c_str(), &status) != 0) return PathKind::missing;
    if (S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0) return PathKind::executable;
    return PathKind::other;
}

// Split at runs of white space, unless the whole text names a file or folder: then a path with
// blanks in it reaches the program as the one argument it is.
std::vector<std::string> SplitParameters(const std::string& parameters) {
    if (Classify(parameters) != PathKind::missing) return {parameters};
    std::vector<std::string> words;
    std::size_t start = parameters.find_first_not_of(kWhiteSpace);
    while (start != std::string::npos) {
        const std::size_t end = parameters.find_first_of(kWhiteSpace, start);
        words.push_back(parameters.substr(start, end - start));
        start = parameters.find_first_not_of(kWhiteSpace, end);
    }
    return words;
}

LaunchPlan Failure(const char* reason) {
    return {{}, {}, reason};
}

LaunchPlan OpenWithDesktop(const std::string& target) {
    const auto opener = FindOnPath("xdg-open");
    if (!opener) return Failure(kLaunchNoOpener);
    // A relative name that begins with '-' would be read as an option.
    const std::string argument = target.starts_with('-') ? "./" + target : target;
    return {*opener, {"xdg-open", argument}, {}};
}

LaunchPlan RunProgram(const std::string& path, const std::string& file,
                      const std::optional<std::string>& parameters) {
    LaunchPlan plan{path, {file}, {}};
    if (parameters) {
        for (auto& word : SplitParameters(*parameters)) plan.arguments.push_back(std::move(word));
    }
    return plan;
}

}  // namespace

std::optional<std::string> FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string directories = path ? path : kDefaultPath;
    std::size_t start = 0;
    while (start <= directories.size()) {
        std::size_t end = directories.find(':', start);
        if (end == std::string::npos) end = directories.size();
        // An empty entry would mean the working directory, which PATH search leaves alone; a
        // name found there is taken as a path by PlanLaunch, as the desktop shell would.
        if (end > start) {
            const std::string candidate = directories.substr(start, end - start) + "/" + name;
            if (Classify(candidate) == PathKind::executable) return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

LaunchPlan PlanLaunch(const std::string& file, const std::optional<std::string>& parameters) {
    if (IsWebAddress(file)) return OpenWithDesktop(file);
    if (!file.empty() && file.find('/') == std::string::npos) {
        if (const auto found = FindOnPath(file)) return RunProgram(*found, file, parameters);
    }
    switch (Classify(file)) {
        case PathKind::executable:
            return RunProgram(file, file, parameters);
        case PathKind::other:
            return OpenWithDesktop(file);
        case PathKind::missing:
            break;
    }
    return Failure(kLaunchNotFound);
}
