#pragma once

#include <string>

// A folder of the XDG base directories: the variable's value (xdgValue, e.g. XDG_CONFIG_HOME)
// when it is absolute, else home + "/" + homeRelative (e.g. ".config"); "" when neither gives an
// absolute folder. Null stands for an unset variable; relative values are to be ignored.
std::string XdgBaseDirectory(const char* xdgValue, const char* home, const char* homeRelative);
