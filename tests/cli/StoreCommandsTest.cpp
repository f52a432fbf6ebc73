// tockwellctl list, add and remove against a store in a scratch folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <utility>

#include "LocalTimeZone.h"
#include "cli/CliCommand.h"
#include "cli/CliRun.h"
#include "cli/RunningTockwell.h"
#include "platform/Clock.h"
#include "runtime/StoreTestSupport.h"

namespace {

// Runs the commands on a real store file. There is no SetUp, so the file does not exist until the
// first add, and tests can check that nothing was created. The members are in order of use: the
// clock before its scope, the folder before the path.
class StoreCommands : public ::testing::Test {
protected:
    CliResult Run(CliArgs args) { return RunCliOn(std::move(args), m_path); }

    LocalTimeZone m_zone{"UTC0"};
    ManualClock m_clock{1797325230};  // 2026-12-15 09:00:30 UTC
    ScopedClock m_scope{m_clock};
    ScratchDir m_dir;
    std::string m_path = m_dir.File("ZTT.mdb");
    // No running program answers, whatever runs on the session bus of the machine.
    ScopedRunningTockwell m_noProgram{[] { return std::unique_ptr<ITaskService>(); }};
};

TEST_F(StoreCommands, AddedTasksAreListedWithTheirIdAndNextRunAndRemovedByIdOrDTSet) {
    EXPECT_EQ(Run({"list"}).out, "");
    EXPECT_TRUE(m_dir.Names().empty());  // listing creates no store

    // The --now given here, not the clock at 09:00:30, becomes the DTSet and the start of the
    // interval, which puts the first run at 09:01:00.
    const CliResult relative = Run({"add", "--every", "60", "--times", "3", "--cmd",
                                    "xdg-open \"周报 2026.docx\"", "--now", "2026-12-15 09:00:00"});
    EXPECT_EQ(relative.code, kExitOk) << relative.err;
    EXPECT_EQ(relative.out, "1  2026-12-15 09:00:00\n");
    const CliResult absolute =
        Run({"add", "--hours", "9,17", "--minute", "30", "--card", "喝水\n休息", "--cmd", "ls"});
    EXPECT_EQ(absolute.code, kExitOk) << absolute.err;
    EXPECT_EQ(absolute.out, "2  2026-12-15 09:00:30\n");

    const CliResult list = Run({"list"});
    EXPECT_EQ(list.code, kExitOk) << list.err;
    // The command comes before the card although --card was given first. The second line of the
    // card text is indented, so it cannot be taken for the start of another task.
    EXPECT_EQ(list.out,
              "1  2026-12-15 09:00:00\n"
              "  [命令] [相对时间]\n"
              "  [命令]:xdg-open \"周报 2026.docx\"\n"
              "  next: 2026-12-15 09:01:00\n"
              "\n"
              "2  2026-12-15 09:00:30\n"
              "  [命令][提醒] [绝对时间]\n"
              "  [命令]:ls\n"
              "  [提醒]:喝水\n"
              "  休息\n"
              "  next: 2026-12-15 09:30:00\n");

    // Only one task has this DTSet, so it is enough to name it. Repeating the call fails and
    // leaves task 2 alone.
    EXPECT_EQ(Run({"remove", "2026-12-15 09:00:00"}).code, kExitOk);
    const CliResult again = Run({"remove", "2026-12-15 09:00:00"});
    EXPECT_EQ(again.code, kExitEvalFailed);
    EXPECT_EQ(again.err, "tockwellctl remove: no task with DTSet 2026-12-15 09:00:00\n");
    EXPECT_EQ(Run({"remove", "2"}).code, kExitOk);
    EXPECT_EQ(Run({"remove", "2"}).err, "tockwellctl remove: no task with id 2\n");
    EXPECT_EQ(Run({"list"}).out, "");
}

TEST_F(StoreCommands, TasksMadeInTheSameSecondAreRemovedByIdAndTheirDTSetIsAmbiguous) {
    // The clock stands still between the commands, so the three tasks get the same DTSet and
    // differ only in their ids.
    for (const char* command : {"first", "second", "third"})
        ASSERT_EQ(Run({"add", "--every", "60", "--times", "3", "--cmd", command}).code, kExitOk);
    const CliResult ambiguous = Run({"remove", "2026-12-15 09:00:30"});
    EXPECT_EQ(ambiguous.code, kExitUsage);
    EXPECT_EQ(ambiguous.err,
              "tockwellctl remove: 3 tasks have DTSet 2026-12-15 09:00:30 (ids 1 2 3); give the id "
              "of the one to remove\n");

    // The refused command above must have removed nothing: after this one, the first and third
    // tasks are still listed.
    EXPECT_EQ(Run({"remove", "2"}).code, kExitOk);
    const std::string list = Run({"list"}).out;
    EXPECT_NE(list.find("[命令]:first"), std::string::npos);
    EXPECT_EQ(list.find("[命令]:second"), std::string::npos);
    EXPECT_NE(list.find("[命令]:third"), std::string::npos);

    const CliResult bad = Run({"remove", "two"});
    EXPECT_EQ(bad.code, kExitUsage);
    EXPECT_NE(bad.err.find("give the id that list prints"), std::string::npos);
}

TEST_F(StoreCommands, ARowWithoutAUsableDTSetIsLeftOutOfTheListAndRemovedById) {
    ASSERT_EQ(Run({"add", "--every", "60", "--times", "3", "--cmd", "ls"}).code, kExitOk);
    // Writes the row through SQLite itself, since add always gives a task its DTSet. The add
    // before it creates the table and takes id 1, so this row gets id 2.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO ZTaskTable (DTSet, Flags) VALUES (NULL, 1)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    // One unusable row does not fail the command: the good task goes to the output, the notice to
    // the error stream, and the exit code stays kExitOk. The id in the notice is the only handle
    // on the row, as it has no DTSet to name.
    const CliResult list = Run({"list"});
    EXPECT_EQ(list.code, kExitOk);
    EXPECT_EQ(list.out.substr(0, 3), "1  ");
    EXPECT_EQ(list.err,
              "tockwellctl list: the task with id 2 has no usable DTSet and is left out "
              "(tockwellctl remove 2 deletes it)\n");
    EXPECT_EQ(Run({"remove", "2"}).code, kExitOk);
    EXPECT_EQ(Run({"list"}).err, "");
}

TEST_F(StoreCommands, AFailedCheckPrintsTheDialogsTextAndStoresNothing) {
    const CliResult noAction = Run({"add", "--every", "60", "--times", "3"});
    EXPECT_EQ(noAction.code, kExitUsage);
    EXPECT_EQ(noAction.err, "请至少选择一项要执行的任务\n");
    // A begin date without a time means midnight, nine hours before the fixture's clock.
    const CliResult pastBegin =
        Run({"add", "--every", "60", "--times", "3", "--cmd", "ls", "--begin", "2026-12-15"});
    EXPECT_EQ(pastBegin.code, kExitUsage);
    EXPECT_EQ(pastBegin.err, "开始时间已经过去了\n");
    // The checks come before the store is opened for writing, so a refused task does not even
    // leave an empty file.
    EXPECT_TRUE(m_dir.Names().empty());
}

TEST_F(StoreCommands, AStoreHeldByARunningTockwellGivesExitThree) {
    ASSERT_EQ(Run({"add", "--every", "60", "--times", "3", "--cmd", "ls"}).code, kExitOk);
    // The add before this makes the file to be held. The holder is a separate process and must
    // live until the loop is over; if it did not hold the store, the commands would simply work,
    // hence the assertion.
    StoreHolderProcess tockwell(m_path);
    ASSERT_TRUE(tockwell.Holding());
    // Reading is refused as well as writing. The fixture's connector returns null, so the commands
    // reach the held file and do not go through a running program.
    for (const CliArgs& args : {CliArgs{"list"}, CliArgs{"remove", "2026-12-15 09:00:30"},
                                CliArgs{"add", "--every", "60", "--times", "3", "--cmd", "ls"}}) {
        const CliResult result = Run(args);
        EXPECT_EQ(result.code, kExitStoreHeld) << args[0];
        EXPECT_EQ(result.err, "Tockwell is running and holds the task store\n") << args[0];
        EXPECT_EQ(result.out, "") << args[0];
    }
}

TEST_F(StoreCommands, AFileThatIsNotAStoreIsReportedAndKept) {
    // The file exists but its content is no SQLite database. Even add must not replace it with a
    // new store, which the comparison of the bytes at the end confirms after all three commands.
    WriteFileBytes(m_path, "Standard Jet DB");
    for (const CliArgs& args : {CliArgs{"list"}, CliArgs{"remove", "2026-12-15 09:00:30"},
                                CliArgs{"add", "--every", "60", "--times", "3", "--cmd", "ls"}}) {
        const CliResult result = Run(args);
        EXPECT_EQ(result.code, kExitEvalFailed) << args[0];
        EXPECT_NE(result.err.find("不是任务数据库"), std::string::npos) << result.err;
    }
    EXPECT_EQ(ReadFileBytes(m_path), "Standard Jet DB");
}

}  // namespace
