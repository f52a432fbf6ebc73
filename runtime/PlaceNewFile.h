#pragma once

#include <string>

// How a hard link is made: link(2) when null, or a stand-in in tests.
using LinkCall = int (*)(const char* from, const char* to);

// Puts the finished file `from` in place as `to` without ever replacing a file that is there
// already: a hard link where the file system has them, else (FAT, exFAT, some network mounts)
// an exclusive create of `to` filled with a copy of `from` and synced. False when `to` exists
// or cannot be made complete; a partial copy is removed again. `from` is left for the caller.
bool PlaceNewFile(const std::string& from, const std::string& to, LinkCall link = nullptr);
