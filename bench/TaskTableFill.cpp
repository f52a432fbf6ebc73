/*
 * Gives benchmarks a scratch folder and a bulk-filled task table. FillTaskTable has CTaskStore set
 * up the file, then adds the rows through its own SQLite connection. A failed load or insert
 * throws std::runtime_error.
 */
#include "bench/TaskTableFill.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <stdexcept>

#include "runtime/CTaskStore.h"
#include "runtime/CollectingTaskSink.h"
#include "runtime/StorePath.h"

BenchDir::BenchDir() {
    std::string pattern =
        (std::filesystem::path(StorePath()).parent_path() / "store-bench-XXXXXX").string();
    // mkdtemp writes the unique name over the X characters, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

BenchDir::~BenchDir() {
    std::filesystem::remove_all(m_path);
}

void FillTaskTable(const std::string& path, int rows, double firstDTSet) {
    {
        // The inner scope closes this store before the second connection opens the file.
        CTaskStore store(path);
        CollectingTaskSink sink;
        if (!store.Load(sink)) throw std::runtime_error("cannot create the store");
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* insert = nullptr;
    // x runs from 0 to rows - 1: with 4 rows, 0 and 2 become command tasks, 1 and 3 card tasks.
    int rc = sqlite3_prepare_v2(
        db,
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < ?1 - 1) "
        "INSERT INTO ZTaskTable SELECT ?2 + x / 86400.0, ?2, ?2 + 30, "
        "CASE x % 2 WHEN 1 THEN '(W={1,2,3,4,5})&(H={9,17})' END, CASE x % 2 WHEN 1 THEN 30 END, "
        "CASE x % 2 WHEN 0 THEN 100 END, CASE x % 2 WHEN 0 THEN 3600 END, "
        "CASE x % 2 WHEN 0 THEN '/usr/bin/notify-send \"任务 ' || x || '\"' END, "
        "CASE x % 2 WHEN 1 THEN '提醒：喝水，休息一下眼睛 ' || x END, NULL, "
        "CASE x % 2 WHEN 1 THEN 1 END, CASE x % 2 WHEN 1 THEN 30 END, "
        "CASE x % 2 WHEN 1 THEN 255 END, CASE x % 2 WHEN 0 THEN 33 ELSE 200 END FROM n",
        -1, &insert, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_int(insert, 1, rows);
        sqlite3_bind_double(insert, 2, firstDTSet);
        rc = sqlite3_step(insert) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    }
    // Finalized first, since sqlite3_close refuses while a statement is open; the throw waits
    // until both are released.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("cannot fill the store");
}
