// The task store: reading a large table at start-up, and durable inserts.
#include <benchmark/benchmark.h>

#include "bench/TaskTableFill.h"

#include "runtime/CTaskStore.h"

namespace {

// Drops every task: the time measured is the store's alone.
class DiscardingSink : public ITaskSink {
public:
    void TakeLoadedTask(std::unique_ptr<CZTask> task) override { benchmark::DoNotOptimize(task); }
};

void BM_StoreLoad10k(benchmark::State& state) {
    BenchDir dir;
    FillTaskTable(dir.Store(), 10000, 46371.0);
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
