// Removing checked tasks with Ctrl+D from a list of 10,000 stored tasks: the store's deletions,
// the task manager and the list, as the user waits for them.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

#include "bench/TaskTableFill.h"
#include "bench/qt/BenchPrompts.h"
#include "scheduling/CDateTime.h"
#include "ui/CTockwellDlg.h"
#include "ui/CZTaskItemListCtrl.h"

namespace {

// Every tenth row checked: a thousand separate rows, the list's hardest case.
void BM_RemoveCheckedTasks(benchmark::State& state) {
    YesPrompts prompts;
    int removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchDir dir;
        FillTaskTable(dir.Store(), 10000, CDateTime::Now().Value());
        auto dialog =
            std::make_unique<CTockwellDlg>(CTockwellDlg::Options{dir.Store(), false, &prompts});
        dialog->show();
        QCoreApplication::processEvents();
        CZTaskItemListCtrl* list = dialog->TaskList();
        const int before = list->RowCount();
        for (int row = 0; row < before; row += 10) list->SetRowChecked(row, true);
        state.ResumeTiming();

        dialog->RemoveCheckedCommand();
        QCoreApplication::processEvents();

        state.PauseTiming();
        removed = before - list->RowCount();
        dialog.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["removed"] = removed;
}
BENCHMARK(BM_RemoveCheckedTasks)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
