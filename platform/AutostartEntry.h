#pragma once

#include <string>

// The entry that starts Tockwell with the desktop session: a desktop file of ours in the user's
// XDG autostart folder ($XDG_CONFIG_HOME/autostart). On while the file is there and not hidden;
// turned off by removing it.
class AutostartEntry {
public:
    explicit AutostartEntry(std::string path) : m_path(std::move(path)) {}

    // The user's own entry; "" when neither XDG_CONFIG_HOME nor HOME gives a folder.
    static std::string DefaultPath();
    // The rule of DefaultPath with the environment given (null when unset).
    static std::string ChoosePath(const char* xdgConfigHome, const char* home);

    const std::string& Path() const { return m_path; }
    bool IsOn() const;
    // Writes the entry that starts `program` (an absolute path). False, and why in error, when
    // the file cannot be written.
    bool TurnOn(const std::string& program, std::string& error) const;
    bool TurnOff(std::string& error) const;

private:
    std::string m_path;
};

// The text of the entry that starts `program`.
std::string AutostartText(const std::string& program);
// One argument of a desktop entry's Exec line, quoted and escaped as the desktop entry rules
// ask, so a path with blanks, quotes, backslashes or percent signs starts that very file.
std::string DesktopExecArgument(const std::string& argument);
