/*
 * Checks the task store against a real SQLite file in a scratch directory. The tests write through
 * one CTaskStore, let it go out of scope and read back through a new one, so what they compare
 * came from the file and not from memory. Load has to come before an insert or a delete, since it
 * opens the store and creates it where there is none. Rows come back in the order of insertion,
 * which is why loaded tasks can be addressed by index.
 */
#include "runtime/CTaskStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "runtime/StoreTestSupport.h"

namespace {

// Dates count in days with the time of day as the fraction, so kDay + 0.5 is noon on the 15th.
constexpr double kDay = 46371.0;  // 2026-12-15
constexpr double kSecond = 1.0 / 86400.0;

CZTask CommandTask(double dtset, const std::string& command) {
    CZTask task;
    task.DTSet = CDateTime(dtset);
    task.Flags = TF_RELATIVE | TF_COMMAND;
    task.Span = 60;
    task.Times = 3;
    task.CMD = command;
    return task;
}

std::vector<std::unique_ptr<CZTask>> LoadAll(const std::string& path) {
    CTaskStore store(path);
    CollectingTaskSink sink;
    EXPECT_TRUE(store.Load(sink)) << StoreFailureText(store.LastFailure());
    // The move is written out because a returned member is not moved by itself, and a vector of
    // unique_ptr cannot be copied.
    return std::move(sink.tasks);
}

// Which columns of each stored row hold NULL, as a string of 0/1 in column order.
std::vector<std::string> NullPattern(const std::string& path) {
    std::vector<std::string> rows;
    ForEachRow(path, "SELECT * FROM ZTaskTable ORDER BY rowid", [&](sqlite3_stmt* row) {
        std::string nulls;
        for (int i = 0; i < sqlite3_column_count(row); ++i)
            nulls += sqlite3_column_type(row, i) == SQLITE_NULL ? '1' : '0';
        rows.push_back(nulls);
    });
    return rows;
}

TEST(CTaskStore, FirstStartCreatesAPrivateEmptyStoreAndLaterTasksAreReadBack) {
    ScratchDir dir;
    // Neither directory exists yet, so Load has to make the path as well as the file.
    const std::string path = dir.File("data/Tockwell/ZTT.mdb");
    {
        CTaskStore store(path);
        CollectingTaskSink sink;
        ASSERT_TRUE(store.Load(sink));
        EXPECT_TRUE(sink.tasks.empty());
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        // The mask drops the file type bits; 0600 lets the owner read and write and gives group
        // and others nothing.
        EXPECT_EQ(status.st_mode & 0777, 0600u);
        ASSERT_TRUE(InsertCopy(store, CommandTask(kDay, "xdg-open https://example.org")));
    }
    const auto tasks = LoadAll(path);
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0]->CMD, "xdg-open https://example.org");
}

// The flags decide which columns are written. A relative task leaves ExpDT and Minutes NULL, an
// absolute one Times, Span and CMD, a task without a card the five card columns, and a card
// without a link just CardLink. DTBegin and DTOverdue are written in every row here, although the
// first task alone has the flags for them.
TEST(CTaskStore, StoresTheColumnsTheFlagsSelectAndReadsBackExactly) {
    CZTask relative = CommandTask(kDay + 0.5, "/usr/bin/echo \"周报 2026.docx\"");
    relative.Flags |= TF_HAS_BEGIN | TF_RUN_AT_BEGIN | TF_HAS_END;
    relative.DTBegin = CDateTime(kDay + 0.75);
    // 3723 seconds are 01:02:03, a fraction of a day that a double cannot hold exactly. The values
    // are compared with EXPECT_EQ below, so a store that rounded to seconds or to a few digits
    // would fail.
    relative.DTOverdue = CDateTime(kDay + 10 + 3723 * kSecond);
    relative.ExpDT = "H={9}";  // not selected: neither written nor read
    relative.Alpha = 10;

    CZTask absolute;
    absolute.DTSet = CDateTime(kDay + 1234 * kSecond);
    absolute.Flags = TF_ABSOLUTE | TF_CARD | TF_CARD_LINK | TF_ONE_CARD;
    absolute.ExpDT = "(W={1,2,3,4,5})&&H={9,17}";
    absolute.Minutes = 59;
    // Line breaks, a tab, both kinds of quotes and a character outside the basic plane show up
    // faults in quoting or text conversion.
    absolute.CardText = "喝水！\r\n第二行\t\"引号\" 'x' ✓ 😀";
    absolute.CardLink = "https://例子.测试/路径?q=一";
    absolute.Alpha = 128;
    absolute.Animate = 0;
    absolute.AutoClose = 65535;

    CZTask big;
    big.DTSet = CDateTime(kDay + 2 * kSecond);
    big.Flags = TF_RELATIVE | TF_COMMAND | TF_CARD;
    big.Span = 2147483647;
    big.Times = 1;
    // The length is given because the constructor would otherwise stop at the zero byte; the store
    // must go by length too.
    big.CMD = std::string("a\0b", 3);
    big.CardText.assign(3 << 20, 'x');
    // A multi-byte character after 3,145,728 single bytes makes a text cut short visible.
    big.CardText += "尾";

    ScratchDir dir;
    const std::string path = dir.File("ZTT.mdb");
    {
        CTaskStore store(path);
        CollectingTaskSink sink;
        ASSERT_TRUE(store.Load(sink));
        for (CZTask* task : {&relative, &absolute, &big}) ASSERT_TRUE(store.InsertTask(*task));
    }
    // DTSet DTBegin DTOverdue ExpDT Minutes Times Span CMD CardText CardLink Animate AutoClose
    // Alpha Flags
    EXPECT_EQ(NullPattern(path),
              (std::vector<std::string>{"00011000111110", "00000111000000", "00011000010000"}));

    const auto tasks = LoadAll(path);
    ASSERT_EQ(tasks.size(), 3u);
    const CZTask& r = *tasks[0];
    EXPECT_EQ(r.DTSet.Value(), relative.DTSet.Value());
    EXPECT_EQ(r.DTBegin.Value(), relative.DTBegin.Value());
    EXPECT_EQ(r.DTOverdue.Value(), relative.DTOverdue.Value());
    EXPECT_TRUE(r.DTSet.IsValid() && r.DTBegin.IsValid() && r.DTOverdue.IsValid());
    EXPECT_EQ(r.Flags, relative.Flags);
    EXPECT_EQ(r.Span, 60);
    EXPECT_EQ(r.Times, 3);
    EXPECT_EQ(r.CMD, relative.CMD);
    EXPECT_EQ(r.ExpDT, "");
    // A task without a card gets the card settings of a new task.
    EXPECT_EQ(r.Alpha, 255);
    EXPECT_EQ(r.Animate, 1);
    EXPECT_EQ(r.AutoClose, 0);

    const CZTask& a = *tasks[1];
    EXPECT_EQ(a.DTSet.Value(), absolute.DTSet.Value());
    EXPECT_EQ(a.Flags, absolute.Flags);
    EXPECT_EQ(a.ExpDT, absolute.ExpDT);
    EXPECT_EQ(a.Minutes, 59);
    // The Span column of this row is NULL and reads back as 0.
    EXPECT_EQ(a.Span, 0);
    EXPECT_EQ(a.CardText, absolute.CardText);
    EXPECT_EQ(a.CardLink, absolute.CardLink);
    EXPECT_EQ(a.Alpha, 128);
    EXPECT_EQ(a.Animate, 0);
    EXPECT_EQ(a.AutoClose, 65535);

    const CZTask& b = *tasks[2];
    EXPECT_EQ(b.Span, 2147483647);
    EXPECT_EQ(b.CMD, big.CMD);
    EXPECT_EQ(b.CardText, big.CardText);
    EXPECT_EQ(b.CardLink, "");  // TF_CARD_LINK not set
}

TEST(CTaskStore, EachRowHasAnIdentityOfItsOwnAndDeleteRemovesThatRowOnly) {
    ScratchDir dir;
    const std::string path = dir.File("ZTT.mdb");
    // Two tasks made in the same second share a DTSet.
    CZTask first = CommandTask(kDay, "first");
    CZTask other = CommandTask(kDay + kSecond, "other");
    CZTask second = CommandTask(kDay, "second");
    {
        CTaskStore store(path);
        CollectingTaskSink sink;
        ASSERT_TRUE(store.Load(sink));
        ASSERT_TRUE(store.DeleteTask(first));  // no row yet: nothing to do
        for (CZTask* task : {&first, &other, &second}) ASSERT_TRUE(store.InsertTask(*task));
        // InsertTask puts the identity into the task. DTSet could not tell these two apart, as
        // both hold kDay.
        EXPECT_NE(first.StoreId, second.StoreId);
        ASSERT_TRUE(store.DeleteTask(second));
    }
    auto tasks = LoadAll(path);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0]->CMD, "first");
    EXPECT_EQ(tasks[0]->StoreId, first.StoreId);
    EXPECT_EQ(tasks[1]->CMD, "other");
    EXPECT_EQ(tasks[1]->StoreId, other.StoreId);
    {
        // A task as loaded carries its identity: removing it after a restart hits its own row.
        CTaskStore store(path);
        CollectingTaskSink sink;
        ASSERT_TRUE(store.Load(sink));
        // It shares its DTSet with "first", the task deleted next, so a delete that went by DTSet
        // would take both rows.
        CZTask same = CommandTask(kDay, "same second again");
        ASSERT_TRUE(store.InsertTask(same));
        ASSERT_TRUE(store.DeleteTask(*sink.tasks[0]));
    }
    tasks = LoadAll(path);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0]->CMD, "other");
    EXPECT_EQ(tasks[1]->CMD, "same second again");
}

// The window removes an expired task at once, while the store is still handing tasks over.
class DeletingSink : public ITaskSink {
public:
    explicit DeletingSink(CTaskStore& store) : m_store(store) {}
    // The command is recorded before the delete, and the task itself is destroyed on return. The
    // walk can therefore rely on neither the row nor the object when it goes on to the next one.
    void TakeLoadedTask(std::unique_ptr<CZTask> task) override {
        handed.push_back(task->CMD);
        if (task->CMD.starts_with("expired")) {
            EXPECT_TRUE(m_store.DeleteTask(*task));
        }
    }
    std::vector<std::string> handed;

private:
    // Held by reference, so the store has to outlive the sink.
    CTaskStore& m_store;
};

TEST(CTaskStore, TasksDeletedWhileLoadHandsThemOverDoNotDisturbTheWalk) {
    ScratchDir dir;
    const std::string path = dir.File("ZTT.mdb");
    // Two expired tasks in a row matter: a walk that lost its place after deleting "expired 2"
    // could skip "expired 3".
    const std::vector<std::string> commands = {"expired 1", "kept 1", "expired 2", "expired 3",
                                               "kept 2"};
    {
        CTaskStore store(path);
        CollectingTaskSink sink;
        ASSERT_TRUE(store.Load(sink));
        for (std::size_t i = 0; i < commands.size(); ++i) {
            ASSERT_TRUE(InsertCopy(store, CommandTask(kDay + i * kSecond, commands[i])));
        }
    }
    {
        CTaskStore store(path);
        DeletingSink sink(store);
        ASSERT_TRUE(store.Load(sink));
        EXPECT_EQ(sink.handed, commands);
    }
    const auto tasks = LoadAll(path);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0]->CMD, "kept 1");
    EXPECT_EQ(tasks[1]->CMD, "kept 2");
}

// Constructing a store leaves the disk untouched. Before Load even a delete of a task without a
// row fails, whereas after Load it succeeds as having nothing to do.
TEST(CTaskStore, WritesBeforeAnyLoadFailAsNotOpen) {
    ScratchDir dir;
    CTaskStore store(dir.File("ZTT.mdb"));
    EXPECT_FALSE(InsertCopy(store, CommandTask(kDay, "x")));
    EXPECT_EQ(store.LastFailure(), StoreFailure::NotOpen);
    EXPECT_FALSE(store.DeleteTask(CommandTask(kDay, "x")));
    EXPECT_TRUE(dir.Names().empty());
}

}  // namespace
