/*
 * Takes the first absolute candidate: home "/home/a" with ".config" gives "/home/a/.config".
 */
#include "platform/XdgBaseDirectory.h"

std::string XdgBaseDirectory(const char* xdgValue, const char* home, const char* homeRelative) {
    if (xdgValue != nullptr && xdgValue[0] == '/') return xdgValue;
    if (home != nullptr && home[0] == '/') return std::string(home) + "/" + homeRelative;
    return "";
}
