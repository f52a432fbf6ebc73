/*
 * Checks where the store file is placed: beside the executable when its folder is writable,
 * otherwise under the user's data folder, and by bare file name when there is no usable folder.
 * One test feeds ChooseStorePath made-up inputs, the other asks StorePath about the running test
 * binary.
 */
#include "runtime/StorePath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

struct PathCase {
    std::optional<std::string> executable;
    bool writable;
    // Null means the variable is unset; a relative value such as relative/dir is passed over and
    // home is used.
    const char* xdgDataHome;
    const char* home;
    std::string expected;
};

TEST(StorePath, BesideTheProgramOrInTheUsersDataFolder) {
    const std::vector<PathCase> cases = {
        {"/home/me/tockwell/build/tockwell", true, nullptr, "/home/me",
         "/home/me/tockwell/build/ZTT.mdb"},
        {"/usr/bin/tockwell", false, "/data/me", "/home/me", "/data/me/Larkmoor/Tockwell/ZTT.mdb"},
        {"/usr/bin/tockwell", false, nullptr, "/home/me",
         "/home/me/.local/share/Larkmoor/Tockwell/ZTT.mdb"},
        {"/usr/bin/tockwell", false, "relative/dir", "/home/me",
         "/home/me/.local/share/Larkmoor/Tockwell/ZTT.mdb"},
        {"/usr/bin/tockwell", false, nullptr, nullptr, "ZTT.mdb"},
        {std::nullopt, false, "/data/me", "/home/me", "ZTT.mdb"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(ChooseStorePath(c.executable, c.writable, c.xdgDataHome, c.home), c.expected)
            << c.executable.value_or("(unknown)");
    }
}

TEST(StorePath, OfThisProgramIsBesideItsBinary) {
    EXPECT_EQ(StorePath(), (std::filesystem::canonical(TOCKWELL_BINARY_DIR) / "ZTT.mdb").string());
}

}  // namespace
