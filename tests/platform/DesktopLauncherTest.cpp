/*
 * Tests starting real processes through DesktopLauncher. The fixture's PATH holds a helper under
 * the names prog and xdg-open, which writes its working directory and arguments to a record file;
 * a test launches it, polls for that record and compares it line by line. Because the child runs
 * on its own, both its record and its reaping are waited for with a time limit.
 */
#include "platform/DesktopLauncher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "LauncherFixture.h"
#include "platform/LaunchPlan.h"

namespace {

using Lines = std::vector<std::string>;

class DesktopLauncherTest : public LauncherFixture {
protected:
    // The started helper's record: its working directory, then its arguments.
    Lines WaitForRecord() {
        // Polls for about 10 seconds at most (1000 × 10 ms); if no record appears, the lines come
        // back empty and the caller's comparison fails.
        for (int i = 0; i < 1000 && !std::filesystem::exists(Record()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(Record());
        Lines lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Children of this process that have ended but were not waited for.
    int CountZombieChildren() {
        int zombies = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::ifstream stat(entry.path() / "stat");
            std::string line;
            if (!std::getline(stat, line)) continue;
            // The process name stands in parentheses and may itself contain spaces or brackets, so
            // the fields are read from after the last closing one: state, then parent id.
            std::istringstream fields(line.substr(line.rfind(')') + 2));
            char state = 0;
            pid_t parent = 0;
            fields >> state >> parent;
            if (parent == getpid() && state == 'Z') ++zombies;
        }
        return zombies;
    }

    std::string WorkingDirectory() { return std::filesystem::current_path().string(); }

    DesktopLauncher m_launcher;
};

TEST_F(DesktopLauncherTest, StartsAProgramWithItsArgumentsInOurDirectoryAndReapsIt) {
    const auto result = m_launcher.Launch("prog", " alpha\tbeta  gamma");
    ASSERT_TRUE(result.started) << result.reason;
    EXPECT_EQ(WaitForRecord(), (Lines{WorkingDirectory(), "alpha", "beta", "gamma"}));
    // The record is written while the child still runs, so the child may turn into a zombie
    // shortly afterwards; the launcher gets about 5 seconds to collect it.
    for (int i = 0; i < 500 && CountZombieChildren() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(CountZombieChildren(), 0);
}

TEST_F(DesktopLauncherTest, OpensADocumentWithXdgOpenAsOneArgument) {
    const auto result = m_launcher.Launch(Document(), "dropped");
    ASSERT_TRUE(result.started) << result.reason;
    EXPECT_EQ(WaitForRecord(), (Lines{WorkingDirectory(), Document()}));
}

TEST_F(DesktopLauncherTest, ReportsWhyACommandCannotBeStarted) {
    const std::string garbage = Bin() + "/garbage";
    std::ofstream(garbage) << "not a program";
    // Executable by permission but not by content, which must give a different reason from a
    // missing file.
    std::filesystem::permissions(garbage, std::filesystem::perms::owner_all);
    struct Case {
        std::string file;
        std::string reason;
    };
    for (const auto& c :
         {Case{"/no/such/program", kLaunchNotFound}, Case{garbage, "该文件不能执行"}}) {
        const auto result = m_launcher.Launch(c.file, std::nullopt);
        EXPECT_FALSE(result.started) << c.file;
        EXPECT_EQ(result.reason, c.reason) << c.file;
    }
}

}  // namespace
