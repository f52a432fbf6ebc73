// The task store: reading a large table at start-up, and durable inserts.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "runtime/CTaskStore.h"
#include "runtime/StorePath.h"

namespace {

// Drops every task: the time measured is the store's alone.
class DiscardingSink : public ITaskSink {
public:
    void TakeLoadedTask(std::unique_ptr<CZTask> task) override { benchmark::DoNotOptimize(task); }
};

// A scratch folder where the real store would live (beside the program), so that durable
// writes meet the same file system.
class BenchDir {
public:
    BenchDir() {
        std::string pattern =
            (std::filesystem::path(StorePath()).parent_path() / "store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~BenchDir() { std::filesystem::remove_all(m_path); }
    std::string Store() const { return (m_path / "ZTT.mdb").string(); }

private:
    std::filesystem::path m_path;
};

// 10,000 rows in one transaction: half relative command tasks, half absolute card tasks.
void FillWithTenThousandRows(const std::string& path) {
    {
        CTaskStore store(path);
        DiscardingSink sink;
        if (!store.Load(sink)) throw std::runtime_error("cannot create the store");
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const int rc = sqlite3_exec(
        db,
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 9999) "
        "INSERT INTO ZTaskTable SELECT 46371 + x / 86400.0, 46371, 46400, "
        "CASE x % 2 WHEN 1 THEN '(W={1,2,3,4,5})&(H={9,17})' END, CASE x % 2 WHEN 1 THEN 30 END, "
        "CASE x % 2 WHEN 0 THEN 100 END, CASE x % 2 WHEN 0 THEN 3600 END, "
        "CASE x % 2 WHEN 0 THEN '/usr/bin/notify-send \"任务 ' || x || '\"' END, "
        "CASE x % 2 WHEN 1 THEN '提醒：喝水，休息一下眼睛 ' || x END, NULL, "
        "CASE x % 2 WHEN 1 THEN 1 END, CASE x % 2 WHEN 1 THEN 30 END, "
        "CASE x % 2 WHEN 1 THEN 255 END, CASE x % 2 WHEN 0 THEN 33 ELSE 200 END FROM n",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("cannot fill the store");
}

void BM_StoreLoad10k(benchmark::State& state) {
    BenchDir dir;
    FillWithTenThousandRows(dir.Store());
    for (auto _ : state) {
        CTaskStore store(dir.Store());
        DiscardingSink sink;
        if (!store.Load(sink)) state.SkipWithError("Load failed");
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StoreLoad10k)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each insert is its own transaction, on disk when InsertTask returns.
void BM_StoreDurableInsert(benchmark::State& state) {
    BenchDir dir;
    CTaskStore store(dir.Store());
    DiscardingSink sink;
    store.Load(sink);
    CZTask task;
    task.Flags = TF_RELATIVE | TF_CARD;
    task.Span = 60;
    task.Times = 10;
    task.CardText = "提醒：喝水";
    double dtset = 46371.0;
    for (auto _ : state) {
        task.DTSet = CDateTime(dtset += 1.0 / 86400.0);
        if (!store.InsertTask(task)) state.SkipWithError("InsertTask failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreDurableInsert)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
