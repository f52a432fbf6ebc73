// tockwellctl with a running Tockwell: add, list and remove go through the program when it holds
// the store named, with the output and exit codes they have on the store itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LocalTimeZone.h"
#include "cli/CliCommand.h"
#include "cli/CliRun.h"
#include "cli/RunningTockwell.h"
#include "platform/Clock.h"
#include "runtime/StoreTestSupport.h"
#include "scheduling/BuildNewTask.h"

namespace {

using Failure = ITaskService::Reply::Failure;

// The program's side as the window gives it, kept in memory. The test keeps it; each
// connection gets a thin handle onto it.
class FakeTockwell final : public ITaskService {
public:
    // Leaves no entry in calls, so a test can expect calls to be empty even when the command has
    // asked which store the program holds.
    std::string StorePath() override { return storePath; }
    // A set failure is answered before the fields are looked at. Otherwise the fields go through
    // BuildNewTask, so an invalid task gets the real check's text. The id is put on the stored
    // task before it is copied to added, because the command prints that id.
    Reply AddTask(const NewTaskFields& fields, CZTask& added) override {
        calls.push_back("AddTask");
        if (!failure.ok()) return failure;
        const NewTaskOutcome outcome = BuildNewTask(fields, CDateTime::Now());
        if (!outcome.ok()) return {Failure::InvalidTask, outcome.error};
        tasks.push_back(*outcome.task);
        tasks.back().StoreId = ++lastId;
        added = tasks.back();
        return {};
    }
    Reply ListTasks(std::vector<CZTask>& list) override {
        calls.push_back("ListTasks");
        list = tasks;
        return failure;
    }
    // Returns straight after erase, which invalidates the iterator. The text for an unknown id is
    // what the command prints after its own prefix.
    Reply RemoveTask(std::int64_t storeId) override {
        calls.push_back("RemoveTask " + std::to_string(storeId));
        for (auto it = tasks.begin(); it != tasks.end(); ++it) {
            if (it->StoreId != storeId) continue;
            tasks.erase(it);
            return {};
        }
        return {Failure::NoSuchTask, "no task with id " + std::to_string(storeId)};
    }
    Reply ChangeWindow(WindowRequest request) override {
        calls.push_back(request == WindowRequest::Toggle ? "Toggle" : "Show/Hide");
        return {};
    }

    std::string storePath;
    std::vector<CZTask> tasks;
    std::vector<std::string> calls;
    Reply failure;  // what every call answers instead, when set
    // Counts up and is not lowered by a removal, so an id is not given out twice.
    std::int64_t lastId = 0;
};

// The command receives a connection it owns through a unique_ptr and may destroy at any time. This
// handle can go while the tasks and recorded calls stay in the fixture's FakeTockwell for the next
// command. It holds a plain reference, so the program must outlive it.
class Handle final : public ITaskService {
public:
    explicit Handle(FakeTockwell& program) : m_program(program) {}
    std::string StorePath() override { return m_program.StorePath(); }
    Reply AddTask(const NewTaskFields& f, CZTask& added) override {
        return m_program.AddTask(f, added);
    }
    Reply ListTasks(std::vector<CZTask>& tasks) override { return m_program.ListTasks(tasks); }
    Reply RemoveTask(std::int64_t id) override { return m_program.RemoveTask(id); }
    Reply ChangeWindow(WindowRequest request) override { return m_program.ChangeWindow(request); }

private:
    FakeTockwell& m_program;
};

// The order of the members matters: m_scope uses m_clock, m_path is made from m_dir, and the
// callback in m_connect reads m_program and m_running. Destruction runs in reverse, so the
// callback's holder goes before the things it reads.
class RunningTockwell : public ::testing::Test {
protected:
    // Creates a real, empty store at the path the fake claims to hold. StoredCount can then load
    // it even when no command has written to it.
    void SetUp() override {
        CTaskStore store(m_path);
        ASSERT_TRUE(store.CreateStore(m_path));
        m_program.storePath = m_path;
    }
    // With withStore false the path is empty and RunCliOn adds no --store option, as toggle needs
    // none.
    CliResult Run(CliArgs args, bool withStore = true) {
        return RunCliOn(std::move(args), withStore ? m_path : std::string());
    }
    // Loads the file directly, past the fake, to show which side a task went to. It uses
    // EXPECT_TRUE because the ASSERT macros only work in functions that return void.
    std::size_t StoredCount() {
        CTaskStore store(m_path);
        CollectingTaskSink sink;
        EXPECT_TRUE(store.Load(sink));
        return sink.tasks.size();
    }

    LocalTimeZone m_zone{"UTC0"};
    ManualClock m_clock{1797325230};  // 2026-12-15 09:00:30 UTC
    ScopedClock m_scope{m_clock};
    ScratchDir m_dir;
    std::string m_path = m_dir.File("ZTT.mdb");
    FakeTockwell m_program;
    bool m_running = true;
    // Called when a command looks for the program; null means that none is running. It reads
    // m_running at that moment, so a test can stop the program between two commands.
    ScopedRunningTockwell m_connect{[this]() -> std::unique_ptr<ITaskService> {
        if (!m_running) return nullptr;
        return std::make_unique<Handle>(m_program);
    }};
};

}  // namespace

TEST_F(RunningTockwell, HoldingTheStoreItTakesAddListAndRemoveWithTheUsualOutput) {
    // The clock stands at 09:00:30, so the first run, 60 seconds later, is listed below as
    // 09:01:30. The second task runs at minute 30 of hours 9 and 17, next at 09:30:00.
    const CliResult added = Run({"add", "--every", "60", "--times", "3", "--cmd", "ls"});
    EXPECT_EQ(added.code, kExitOk) << added.err;
    EXPECT_EQ(added.out, "1  2026-12-15 09:00:30\n");
    ASSERT_EQ(Run({"add", "--hours", "9,17", "--minute", "30", "--card", "喝水"}).code, kExitOk);

    const CliResult list = Run({"list"});
    EXPECT_EQ(list.code, kExitOk) << list.err;
    EXPECT_EQ(list.out,
              "1  2026-12-15 09:00:30\n"
              "  [命令] [相对时间]\n"
              "  [命令]:ls\n"
              "  next: 2026-12-15 09:01:30\n"
              "\n"
              "2  2026-12-15 09:00:30\n"
              "  [提醒] [绝对时间]\n"
              "  [提醒]:喝水\n"
              "  next: 2026-12-15 09:30:00\n");

    // A DTSet that two tasks share names neither; the id does, and is what reaches the program.
    EXPECT_EQ(Run({"remove", "2026-12-15 09:00:30"}).code, kExitUsage);
    EXPECT_EQ(Run({"remove", "2"}).code, kExitOk);
    // The same id a second time is a failure of the operation, not of usage: the argument is well
    // formed but the task is gone.
    const CliResult gone = Run({"remove", "2"});
    EXPECT_EQ(gone.code, kExitEvalFailed);
    EXPECT_EQ(gone.err, "tockwellctl remove: no task with id 2\n");
    EXPECT_EQ(m_program.tasks.size(), 1u);
    EXPECT_EQ(StoredCount(), 0u);  // the program stores; the file was never written by us
}

TEST_F(RunningTockwell, ItsFailuresReadAsTheSameFailuresOnTheStore) {
    const CliResult invalid = Run({"add", "--every", "60", "--times", "3"});
    EXPECT_EQ(invalid.code, kExitUsage);
    EXPECT_EQ(invalid.err, "请至少选择一项要执行的任务\n");

    // A store failure is reported with the store's path before the program's text, as it would be
    // for the file itself.
    m_program.failure = {Failure::StoreFailed, "磁盘已满"};
    const CliResult unstored = Run({"add", "--every", "60", "--times", "3", "--cmd", "ls"});
    EXPECT_EQ(unstored.code, kExitEvalFailed);
    EXPECT_EQ(unstored.err, "tockwellctl: " + m_path + ": 磁盘已满\n");

    m_program.failure = {Failure::NotAnswered, "Connection timed out"};
    const CliResult silent = Run({"list"});
    EXPECT_EQ(silent.code, kExitEvalFailed);
    EXPECT_EQ(silent.out, "");
    EXPECT_EQ(silent.err, "tockwellctl: Tockwell did not do it: Connection timed out\n");
}

TEST_F(RunningTockwell, AnotherStoreOrAGivenMomentIsWorkedOnInTheFileItself) {
    // --now asks for a moment the running program cannot pretend.
    const CliResult past = Run(
        {"add", "--every", "60", "--times", "3", "--cmd", "ls", "--now", "2026-12-15 09:00:00"});
    // The fake still holds this very store here, so --now alone sends the command to the file.
    EXPECT_EQ(past.code, kExitOk) << past.err;
    EXPECT_EQ(past.out, "1  2026-12-15 09:00:00\n");

    m_program.storePath = m_dir.File("other.mdb");
    // The file already has task 1 from the --now call, so this one gets id 2. After task 1 is
    // removed, the list has to begin with id 2; rfind with position 0 tests just that.
    ASSERT_EQ(Run({"add", "--every", "60", "--times", "3", "--cmd", "ls"}).code, kExitOk);
    EXPECT_EQ(Run({"remove", "1"}).code, kExitOk);
    EXPECT_EQ(Run({"list"}).out.rfind("2  2026-12-15 09:00:30\n", 0), 0u);
    EXPECT_TRUE(m_program.calls.empty());
    EXPECT_EQ(StoredCount(), 1u);
}

TEST_F(RunningTockwell, ToggleReachesTheWindowOrSaysNothingRuns) {
    EXPECT_EQ(Run({"toggle"}, false).code, kExitOk);
    // Compares the whole list, so one command must make exactly one request.
    EXPECT_EQ(m_program.calls, std::vector<std::string>{"Toggle"});
    EXPECT_EQ(Run({"toggle", "now"}, false).code, kExitUsage);

    m_running = false;
    const CliResult none = Run({"toggle"}, false);
    EXPECT_EQ(none.code, kExitEvalFailed);
    EXPECT_EQ(none.err, "tockwellctl toggle: Tockwell is not running\n");
}
