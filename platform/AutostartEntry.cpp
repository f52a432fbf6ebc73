/*
 * Writes, checks and removes the desktop file that starts a program with the user's session.
 * ChoosePath settles where the file lives; TurnOn creates the folder, lets AutostartText compose
 * the content with the program passed through DesktopExecArgument, and moves the finished file
 * into place. IsOn and TurnOff go to the disk on each call, so the file itself is the only on/off
 * state. TurnOn and TurnOff report a failure as false plus a text in error.
 */
#include "platform/AutostartEntry.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/XdgBaseDirectory.h"

namespace {

constexpr const char* kEntryName = "org.larkmoor.Tockwell.desktop";

// An empty argument needs quotes too, or it would vanish from the Exec line.
bool NeedsQuotes(const std::string& argument) {
    if (argument.empty()) return true;
    return argument.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string::npos;
}

// The desktop entry's escapes for string values, applied after the Exec quoting.
std::string EscapeStringValue(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace

// Two layers in a fixed order: the Exec quoting first, then the string-value escapes over its
// result. So /opt/a b$c is "/opt/a b\$c" after the loop and "/opt/a b\\$c" in the file; one
// backslash in the path ends up as four.
std::string DesktopExecArgument(const std::string& argument) {
    std::string quoted;
    const bool quote = NeedsQuotes(argument);
    if (quote) quoted += '"';
    for (const char c : argument) {
        if (c == '%') {
            quoted += "%%";  // a lone % would start a field code
            continue;
        }
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) quoted += '\\';
        quoted += c;
    }
    if (quote) quoted += '"';
    return EscapeStringValue(quoted);
}

std::string AutostartText(const std::string& program) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Tockwell\n"
           "Name[zh_CN]=提醒\n"
           "Exec=" +
           DesktopExecArgument(program) +
           "\n"
           "Icon=org.larkmoor.Tockwell\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

std::string AutostartEntry::ChoosePath(const char* xdgConfigHome, const char* home) {
    const std::string configHome = XdgBaseDirectory(xdgConfigHome, home, ".config");
    return configHome.empty() ? "" : configHome + "/autostart/" + kEntryName;
}

std::string AutostartEntry::DefaultPath() {
    return ChoosePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

bool AutostartEntry::IsOn() const {
    std::ifstream file(m_path);
    // A file that cannot be opened, for whatever reason, reads as off.
    if (!file) return false;
    // A hidden entry counts as removed; desktops switch entries off this way too.
    std::string line;
    while (std::getline(file, line)) {
        if (line == "Hidden=true" || line == "X-GNOME-Autostart-enabled=false") return false;
    }
    return true;
}

bool AutostartEntry::TurnOn(const std::string& program, std::string& error) const {
    if (m_path.empty()) {
        error = "no folder for the autostart entry (neither XDG_CONFIG_HOME nor HOME is set)";
        return false;
    }
    const std::filesystem::path path(m_path);
    std::error_code failure;
    // A folder that already exists makes this return false without an error, so the error code is
    // tested and not the return value.
    std::filesystem::create_directories(path.parent_path(), failure);
    if (failure) {
        error = path.parent_path().string() + ": " + failure.message();
        return false;
    }
    // Written beside and renamed over, so a session starting meanwhile never reads half a file.
    const std::string temporary = m_path + ".new";
    {
        std::ofstream file(temporary, std::ios::trunc);
        file << AutostartText(program);
        // Pushes the buffered text out now, so that a failed write shows in the check below and is
        // not lost when the stream closes.
        file.flush();
        if (!file) {
            error = temporary + ": " + std::strerror(errno);
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), m_path.c_str()) != 0) {
        error = m_path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool AutostartEntry::TurnOff(std::string& error) const {
    if (m_path.empty()) return true;
    // A file that is already gone counts as turned off, so a second call succeeds as well.
    if (std::remove(m_path.c_str()) != 0 && errno != ENOENT) {
        error = m_path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
