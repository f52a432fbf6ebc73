/*
 * Tests the autostart file that makes the desktop start the program: how a program path is written
 * into its Exec line, where the file lives, and turning it on and off. The fixture gives each test
 * that touches the disk its own scratch folder, so the user's real configuration is left alone.
 * TurnOn and TurnOff return success and take a string for the error text, while IsOn judges by the
 * file's content as well as its presence.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/AutostartEntry.h"

namespace {

std::string Contents(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class AutostartEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char dir[] = "/tmp/tockwell-autostart-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string m_dir;
};

}  // namespace

TEST(DesktopExecArgument, QuotesAndEscapesWhatTheExecLineWouldReadOtherwise) {
    // Two layers of escaping meet here: the quoted argument needs a backslash before $, and the
    // file's string format doubles that backslash, so $ is written as \\$ and one backslash
    // becomes four. Percent signs are doubled because a single one starts a field code.
    const struct {
        const char* path;
        const char* written;  // as it stands in the file
    } cases[] = {
        {"/usr/bin/tockwell", "/usr/bin/tockwell"},
        {"/opt/my apps/tockwell", "\"/opt/my apps/tockwell\""},
        {"/home/a/100%/tockwell", "/home/a/100%%/tockwell"},
        {"/home/a/$HOME/tockwell", "\"/home/a/\\\\$HOME/tockwell\""},
        {"/home/a/say \"hi\"/tockwell", "\"/home/a/say \\\\\"hi\\\\\"/tockwell\""},
        {"/home/a/back\\slash/tockwell", "\"/home/a/back\\\\\\\\slash/tockwell\""},
        {"/home/a/`x`/tockwell", "\"/home/a/\\\\`x\\\\`/tockwell\""},
        {"/home/a/提醒/tockwell", "/home/a/提醒/tockwell"},
    };
    for (const auto& c : cases) EXPECT_EQ(DesktopExecArgument(c.path), c.written) << c.path;
}

TEST(AutostartEntryPath, FollowsXdgConfigHomeThenHome) {
    const std::string name = "/autostart/org.larkmoor.Tockwell.desktop";
    EXPECT_EQ(AutostartEntry::ChoosePath("/cfg", "/home/a"), "/cfg" + name);
    EXPECT_EQ(AutostartEntry::ChoosePath(nullptr, "/home/a"), "/home/a/.config" + name);
    EXPECT_EQ(AutostartEntry::ChoosePath("relative", "/home/a"), "/home/a/.config" + name);
    EXPECT_EQ(AutostartEntry::ChoosePath(nullptr, nullptr), "");
}

TEST_F(AutostartEntryTest, TurnsOnWithTheProgramAndOffAgain) {
    // Neither config nor autostart exists yet, so TurnOn has to create both folders.
    const AutostartEntry entry(m_dir + "/config/autostart/org.larkmoor.Tockwell.desktop");
    std::string error;
    EXPECT_FALSE(entry.IsOn());
    EXPECT_TRUE(entry.TurnOff(error)) << error;  // nothing to remove is no failure

    ASSERT_TRUE(entry.TurnOn("/opt/tock well/bin/tockwell", error)) << error;
    EXPECT_TRUE(entry.IsOn());
    const std::string text = Contents(entry.Path());
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_NE(text.find("\nExec=\"/opt/tock well/bin/tockwell\"\n"), std::string::npos);
    EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(entry.Path() + ".new"));

    ASSERT_TRUE(entry.TurnOff(error)) << error;
    EXPECT_FALSE(entry.IsOn());
    EXPECT_FALSE(std::filesystem::exists(entry.Path()));
}

TEST_F(AutostartEntryTest, AnEntryTheDesktopSwitchedOffIsOff) {
    const AutostartEntry entry(m_dir + "/org.larkmoor.Tockwell.desktop");
    std::string error;
    ASSERT_TRUE(entry.TurnOn("/usr/bin/tockwell", error));
    // The temporary stream closes at the end of this statement, so the added line is in the file
    // before IsOn reads it.
    std::ofstream(entry.Path(), std::ios::app) << "Hidden=true\n";
    EXPECT_FALSE(entry.IsOn());
}

TEST_F(AutostartEntryTest, AFolderThatCannotBeMadeIsReported) {
    std::ofstream(m_dir + "/autostart") << "a file where the folder belongs";
    const AutostartEntry entry(m_dir + "/autostart/org.larkmoor.Tockwell.desktop");
    std::string error;
    EXPECT_FALSE(entry.TurnOn("/usr/bin/tockwell", error));
    EXPECT_NE(error.find(m_dir + "/autostart"), std::string::npos) << error;
    EXPECT_FALSE(entry.IsOn());

    const AutostartEntry nowhere("");
    EXPECT_FALSE(nowhere.TurnOn("/usr/bin/tockwell", error));
}
