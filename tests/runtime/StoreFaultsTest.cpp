// The store under damage: foreign files, bad rows, a killed writer, a second process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/CTaskStore.h"
#include "runtime/StoreTestSupport.h"
#include "scheduling/NextRun.h"

namespace {

constexpr double kDay = 46371.0;  // 2026-12-15
// Dates are counted in days, so tasks spaced by this value get distinct creation times one second
// apart.
constexpr double kSecond = 1.0 / 86400.0;

CZTask CardTask(double dtset, const std::string& text) {
    CZTask task;
    task.DTSet = CDateTime(dtset);
    task.Flags = TF_RELATIVE | TF_CARD;
    task.Span = 60;
    task.Times = 1;
    task.CardText = text;
    return task;
}

// A failed ASSERT_EQ leaves only this helper, not the calling test. sqlite3_exec leaves message
// null on success and allocates it on error; sqlite3_free accepts both.
void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

std::string JetHeader() {
    // The explicit length keeps the embedded NUL bytes: 4 + 15 + 5 = 24. Without it the string
    // would end before its first character.
    std::string bytes("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24);
    for (int i = 0; bytes.size() < 4096; ++i) bytes += static_cast<char>(i * 37 + 11);
    return bytes;
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> FolderContents(const ScratchDir& dir) {
    std::map<std::string, std::string> contents;
    for (const std::string& name : dir.Names()) contents[name] = ReadFileBytes(dir.File(name));
    return contents;
}

struct ForeignFile {
    const char* what;
    std::function<void(const std::string& path)> make;
};

TEST(StoreFaults, AFileThatIsNotOurStoreIsRefusedAndLeftByteForByte) {
    const std::vector<ForeignFile> cases = {
        {"Jet database of the Windows version",
         [](const std::string& path) { WriteFileBytes(path, JetHeader()); }},
        {"garbage", [](const std::string& path) { WriteFileBytes(path, "not a database\n"); }},
        {"zero-length file", [](const std::string& path) { WriteFileBytes(path, ""); }},
        {"SQLite file without the table",
         [](const std::string& path) { RunSql(path, "CREATE TABLE Other (x INTEGER)"); }},
        {"SQLite file in WAL mode with changes not yet checkpointed",
         [](const std::string& path) {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE Other (x INTEGER)", nullptr,
                          nullptr, nullptr);
             // Closing the last connection would normally move the WAL into the database and
             // delete it. With this option the new table stays in the side file, so merely opening
             // the database in the ordinary way could change bytes in the folder.
             sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
             sqlite3_close(db);
         }},
        {"SQLite file whose ZTaskTable has other columns",
         [](const std::string& path) {
             // The right table name alone must not be enough: this table has two columns where the
             // store's has fourteen.
             RunSql(path,
                    "CREATE TABLE ZTaskTable (DTSet REAL, Flags INTEGER);"
                    "INSERT INTO ZTaskTable VALUES (46371.0, 33)");
         }},
    };
    for (const ForeignFile& foreign : cases) {
        SCOPED_TRACE(foreign.what);
        ScratchDir dir;
        const std::string path = dir.File("ZTT.mdb");
        foreign.make(path);
        const std::map<std::string, std::string> before = FolderContents(dir);

        CTaskStore store(path);
        CollectingTaskSink sink;
        EXPECT_FALSE(store.Load(sink));
        EXPECT_EQ(store.LastFailure(), StoreFailure::NotATaskStore);
        EXPECT_STRNE(StoreFailureText(store.LastFailure()), "");
        EXPECT_TRUE(sink.tasks.empty());
        // A store whose Load failed must refuse writes as well, or an insert could still alter the
        // foreign file.
        EXPECT_FALSE(InsertCopy(store, CardTask(kDay, "x")));
        EXPECT_FALSE(store.DeleteTask(CardTask(kDay, "x")));

        // The store object is still alive here, and the whole folder is compared, so a journal or
        // other side file it left beside the database would show up too.
        EXPECT_EQ(FolderContents(dir), before);
    }
}

// The values are pasted into an INSERT as SQL, so they can be NULL, blobs or function calls, and
// SQLite's column affinity acts on them before the store reads them.
struct BadRow {
    const char* what;
    const char* values;  // the fourteen columns in table order
    std::function<void(const CZTask&)> check;
};

// The rows of the table as text, so that a check can tell whether anything in them changed.
std::vector<std::string> RowTexts(const std::string& path) {
    std::vector<std::string> rows;
    // quote turns NULL into the word NULL. A bare NULL operand would make the whole concatenation
    // NULL, and no string can be built from the null pointer that sqlite3_column_text then
    // returns.
    ForEachRow(path,
               "SELECT rowid || ' ' || quote(DTSet) || ' ' || quote(Flags) || ' ' || quote(CMD) "
               "FROM ZTaskTable ORDER BY rowid",
               [&](sqlite3_stmt* row) {
                   rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)));
               });
    return rows;
}

TEST(StoreFaults, BadRowsLoadWithDefaultsForWhatDoesNotFitOrAreRefusedWithoutAUsableDTSet) {
    const std::vector<BadRow> rows = {
        {"NULL in selected columns",
         "46371, 46371.5, 46372, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 97",
         [](const CZTask& t) {
             EXPECT_EQ(t.DTBegin.Value(), 46371.5);
             EXPECT_EQ(t.DTOverdue.Value(), 46372.0);
             EXPECT_EQ(t.Flags, TF_RELATIVE | TF_COMMAND | TF_CARD);
             EXPECT_EQ(t.Span, 0);
             EXPECT_EQ(t.Times, 0);
             EXPECT_EQ(t.CMD, "");
             EXPECT_EQ(t.CardText, "");
             // NULL becomes zero or empty in the fields above, but opaque 255 here; the
             // out-of-range -1 in a later row falls back to the same value.
             EXPECT_EQ(t.Alpha, 255);
         }},
        {"text where numbers belong",
         "46371, 'today', 46371, '9', 'five', NULL, NULL, 12345, NULL, NULL, NULL, NULL, NULL, "
         "'40'",
         [](const CZTask& t) {
             EXPECT_FALSE(t.DTBegin.IsValid());  // REAL affinity cannot make 'today' a number
             EXPECT_EQ(t.Flags, TF_ABSOLUTE | TF_COMMAND);  // '40' becomes 40 on insert
             EXPECT_EQ(t.ExpDT, "9");
             EXPECT_EQ(t.Minutes, 0);
             EXPECT_EQ(t.CMD, "12345");
         }},
        {"huge, negative and out-of-era dates",
         "46371, -1e308, 3000000, NULL, NULL, 5, 60, NULL, NULL, NULL, NULL, NULL, NULL, 129",
         [](const CZTask& t) {
             // Only DTSet decides whether a row is refused. 3000000 days reaches past the year
             // 9999, yet as DTOverdue it just leaves that field invalid and the rest of the row
             // loads.
             EXPECT_FALSE(t.DTBegin.IsValid());
             EXPECT_FALSE(t.DTOverdue.IsValid());
             EXPECT_EQ(t.Span, 60);
         }},
        {"numbers outside their fields",
         "46371, 0, 0, NULL, NULL, 3000000000, 2.5, NULL, 'x', NULL, 2, 70000, -1, 65",
         [](const CZTask& t) {
             // 3000000000 exceeds the 32-bit maximum of 2147483647 and 2.5 is not whole. Both must
             // give 0, not a wrapped -1294967296 or a truncated 2, while the valid Animate in the
             // same row is kept.
             EXPECT_EQ(t.Times, 0);
             EXPECT_EQ(t.Span, 0);
             EXPECT_EQ(t.Animate, 2);
             EXPECT_EQ(t.AutoClose, 0);
             EXPECT_EQ(t.Alpha, 255);
         }},
        {"unknown flag bits and a blob as text",
         "46371, 0, 0, NULL, 7, NULL, NULL, X'00FF41', NULL, NULL, NULL, NULL, NULL, "
         "-2147483592",
         [](const CZTask& t) {
             // -2147483592 is -2147483648 + 56, in 32 bits 0x80000038, so unknown bits have to
             // survive loading.
             EXPECT_EQ(t.Flags, static_cast<std::int32_t>(0x80000038));
             EXPECT_EQ(t.Minutes, 7);
             // The literal is split because \xffA would be read as a single hex escape, and the
             // length 3 keeps the leading NUL.
             EXPECT_EQ(t.CMD, std::string("\x00\xff"
                                          "A",
                                          3));
         }},
        {"a card text of megabytes",
         "46371, 0, 0, NULL, NULL, 1, 2, NULL, printf('%.*c', 4000000, 'z'), NULL, 1, 0, 255, 65",
         [](const CZTask& t) { EXPECT_EQ(t.CardText, std::string(4000000, 'z')); }},
    };
    ScratchDir dir;
    const std::string path = dir.File("ZTT.mdb");
    {
        // Loading a path with no file creates the store and its table. The scope closes it again
        // before RunSql writes through its own connection.
        CTaskStore store(path);
        CollectingTaskSink sink;
        ASSERT_TRUE(store.Load(sink));
    }
    for (const BadRow& row : rows) {
        RunSql(path, std::string("INSERT INTO ZTaskTable VALUES (") + row.values + ")");
    }
    // A task without a usable creation time could neither count its runs nor be told from
    // others: NULL, a text, a day count beyond the year 9999, one before the year 100.
    for (const char* dtset : {"NULL", "'today'", "1e308", "-700000"}) {
        RunSql(path,
               std::string("INSERT INTO ZTaskTable (DTSet, Times, Span, CMD, Flags) VALUES (") +
                   dtset + ", 5, 60, 'prog', 33)");
    }
    const std::vector<std::string> stored = RowTexts(path);
    CollectingTaskSink sink;
    {
        CTaskStore store(path);
        ASSERT_TRUE(store.Load(sink));
        // Row ids count up from 1 in insertion order, so with six loadable rows before them the
        // four refused ones are 7 to 10.
        const auto first = static_cast<std::int64_t>(rows.size()) + 1;
        EXPECT_EQ(store.RefusedRows(),
                  (std::vector<std::int64_t>{first, first + 1, first + 2, first + 3}));
    }
    EXPECT_EQ(RowTexts(path), stored);  // refused rows stay as they are
    ASSERT_EQ(sink.tasks.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].what);
        rows[i].check(*sink.tasks[i]);
        // What the manager does next must cope with the task as loaded.
        ValidateTask(*sink.tasks[i], CDateTime(kDay));
        std::int32_t seconds = 0;
        // No result is checked: the calls only have to return, even for a task with Span and Times
        // 0. The moment passed is twelve hours after creation.
        ComputeNextRun(*sink.tasks[i], seconds, CDateTime(kDay + 0.5));
    }
}

// Sent through the pipe as raw bytes, which works because both ends are the same program. A record
// this small is written to a pipe in one piece, so the reader gets no half record.
struct Acknowledgement {
    char operation;  // 'I' inserted, 'D' deleted
    std::int32_t index;
};

// In the child: inserts task after task, deleting every third one again, and reports each
// operation that returned true. Never returns.
[[noreturn]] void WriteUntilKilled(const std::string& path, int reportFd) {
    CTaskStore store(path);
    CollectingTaskSink sink;
    // _exit skips the exit handlers and stdio buffers that the forked child inherited from the
    // test process. The codes tell a failed load (2) from a failed operation or report (3).
    if (!store.Load(sink)) _exit(2);
    std::int64_t previousId = 0;
    for (std::int32_t i = 0;; ++i) {
        CZTask task = CardTask(kDay + i * kSecond, "任务 " + std::to_string(i));
        Acknowledgement done{'I', i};
        // The report goes out only after InsertTask returned true, so the parent never counts an
        // insert that was not confirmed. The call also sets StoreId, which a later delete needs.
        if (!store.InsertTask(task) || write(reportFd, &done, sizeof done) != sizeof done) _exit(3);
        if (i % 3 == 2) {
            // The reports run I0 I1 I2 D1 I3 I4 I5 D4: at i = 2 previousId still names the row of
            // task 1, because it is updated only at the end of each round.
            done = {'D', i - 1};
            if (!store.DeleteRow(previousId) ||
                write(reportFd, &done, sizeof done) != sizeof done) {
                _exit(3);
            }
        }
        previousId = task.StoreId;
    }
}

TEST(StoreFaults, AfterKillNineEveryAcknowledgedInsertAndDeleteHolds) {
    // Reports come in groups of three inserts and one delete, so the kill falls at different
    // points: 1 follows the very first insert, 8 follows the delete of task 4, and 41 follows the
    // insert of task 30.
    for (const int killAfter : {1, 8, 41, 150}) {
        SCOPED_TRACE(killAfter);
        ScratchDir dir;
        const std::string path = dir.File("ZTT.mdb");
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            WriteUntilKilled(path, report[1]);
        }
        // The parent must give up its own copy of the write end; otherwise read would never see
        // the end of the pipe after the child dies, and the loop below would hang.
        close(report[1]);
        std::set<std::int32_t> inserted;
        std::set<std::int32_t> deleted;
        Acknowledgement done{};
        int seen = 0;
        // Acknowledgements written before the kill are still in the pipe and are read after it.
        while (read(report[0], &done, sizeof done) == sizeof done) {
            (done.operation == 'I' ? inserted : deleted).insert(done.index);
            // Equality sends the signal just once, although the loop goes on counting the reports
            // still in the pipe.
            if (++seen == killAfter) kill(child, SIGKILL);
        }
        close(report[0]);
        int status = 0;
        // Waits until the writer is really gone, so that it cannot still be holding the store when
        // it is opened below. A writer that ended through _exit fails the next check.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself: " << status;

        CTaskStore store(path);
        CollectingTaskSink sink;
        ASSERT_TRUE(store.Load(sink)) << StoreFailureText(store.LastFailure());
        std::set<std::int32_t> stored;
        for (const auto& task : sink.tasks) {
            // Recovers the index from the creation time. Near 46371 a double is exact to less than
            // a microsecond, so the quotient can fall just short of a whole number; rounding gives
            // 7 where truncation could give 6.
            const auto index =
                static_cast<std::int32_t>(std::lround((task->DTSet.Value() - kDay) / kSecond));
            EXPECT_EQ(task->CardText, "任务 " + std::to_string(index));
            EXPECT_TRUE(stored.insert(index).second) << "row stored twice: " << index;
        }
        for (const std::int32_t index : inserted) {
            EXPECT_EQ(stored.count(index), deleted.count(index) ? 0u : 1u) << index;
        }
        // Only the operation in flight at the kill may show beyond the acknowledgements.
        for (const std::int32_t index : stored) {
            // With 5 as the last acknowledged insert, row 6 may have been stored before its report
            // was sent. rbegin needs a non-empty set, which holds because the first report is an
            // insert and the kill waits for at least one.
            EXPECT_TRUE(inserted.count(index) || index == *inserted.rbegin() + 1) << index;
        }
    }
}

TEST(StoreFaults, ASecondProcessCannotOpenAHeldStoreAndLeavesItIntact) {
    ScratchDir dir;
    const std::string path = dir.File("ZTT.mdb");
    {
        CTaskStore store(path);
        CollectingTaskSink sink;
        ASSERT_TRUE(store.Load(sink));
        ASSERT_TRUE(InsertCopy(store, CardTask(kDay, "已保存")));
    }
    {
        StoreHolderProcess holder(path);
        // Confirms that the other process has the store before the second one tries it; otherwise
        // the refusal expected below would depend on timing.
        ASSERT_TRUE(holder.Holding());
        CTaskStore second(path);
        CollectingTaskSink sink;
        EXPECT_FALSE(second.Load(sink));
        EXPECT_EQ(second.LastFailure(), StoreFailure::HeldByAnotherProcess);
        EXPECT_TRUE(sink.tasks.empty());
        // This task has its own creation time and text, so if it were written despite the refusal,
        // the final load would find two rows instead of one.
        EXPECT_FALSE(InsertCopy(second, CardTask(kDay + kSecond, "不该写入")));
    }
    // The holder has gone out of scope, so this Load also shows that its hold ended with it.
    CTaskStore store(path);
    CollectingTaskSink sink;
    ASSERT_TRUE(store.Load(sink));
    ASSERT_EQ(sink.tasks.size(), 1u);
    EXPECT_EQ(sink.tasks[0]->CardText, "已保存");
}

}  // namespace
