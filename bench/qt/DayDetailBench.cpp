// The day execution detail on a large day: 100 tasks, one of them running every two seconds
// (43,200 runs on the day). ShowDay from the call to the first painted frame of the tree in an
// offscreen window, a repaint scrolled to the end of the day, and the memory the tree takes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QScrollBar>

#include <memory>

#include "bench/TaskTableFill.h"
#include "calendar/qt/CCalcTree.h"
#include "calendar/qt/CExecDetailDlg.h"
#include "platform/NullLauncher.h"
#include "runtime/CZTaskManager.h"
#include "runtime/QuietTaskWindow.h"
#include "scheduling/NextRun.h"
#include "scheduling/TaskFlags.h"

namespace {

// Counts the paints of a widget.
class PaintCounter final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

// A manager with 100 tasks created today: one card task every 2 seconds from 00:00:01, 49
// absolute card tasks at 9:30 and 17:30, 50 relative command tasks every hour.
class LargeDay {
public:
    LargeDay() : m_manager(m_dir.Store(), std::make_unique<NullLauncher>()) {
        m_manager.Init(&m_window, nullptr);
        const QDate today = QDate::currentDate();
        const CDateTime set =
            CDateTime::FromParts(today.year(), today.month(), today.day(), 0, 0, 1);
        for (int i = 0; i < 100; ++i) {
            auto task = std::make_unique<CZTask>();
            task->DTSet = set;
            if (i == 0) {
                task->Flags = TF_RELATIVE | TF_CARD;
                task->Span = 2;
                task->Times = 100000000;
                task->CardText = "喝水";
            } else if (i % 2 == 1) {
                task->Flags = TF_ABSOLUTE | TF_CARD;
                task->ExpDT = "H={9,17}";
                task->Minutes = 30;
                task->CardText = "提醒：休息一下眼睛，看看远处 " + std::to_string(i);
            } else {
                task->Flags = TF_RELATIVE | TF_COMMAND;
                task->Span = 3600;
                task->Times = 1000;
                task->CMD = "/usr/bin/notify-send \"任务 " + std::to_string(i) + "\"";
            }
            ValidateTask(*task);
            m_manager.AddTask(std::move(task), false);
        }
        const QDate tomorrow = today.addDays(1);
        m_day = MakeDateKey(tomorrow.year(), tomorrow.month(), tomorrow.day());
    }
    CZTaskManager& Manager() { return m_manager; }
    DateKey Day() const { return m_day; }

private:
    BenchDir m_dir;
    QuietTaskWindow m_window;
    CZTaskManager m_manager;
    DateKey m_day = 0;
};

void BM_ShowDayToFirstPaintedFrame(benchmark::State& state) {
    LargeDay day;
    CExecDetailDlg detail(day.Manager());
    PaintCounter counter;
    detail.Tree().viewport()->installEventFilter(&counter);
    for (auto _ : state) {
        const int before = counter.paints;
        detail.ShowDay(day.Day());
        while (counter.paints == before) QCoreApplication::processEvents();
        state.PauseTiming();
        detail.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    const CCalcTree& tree = detail.Tree();
    state.counters["nodes"] = static_cast<double>(tree.NodeCount());
    state.counters["tree_KiB"] = static_cast<double>(tree.MemoryBytes()) / 1024.0;
    state.counters["bytes_per_node"] =
        static_cast<double>(tree.MemoryBytes()) / static_cast<double>(tree.NodeCount());
}
BENCHMARK(BM_ShowDayToFirstPaintedFrame)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_RepaintScrolledToTheEndOfTheDay(benchmark::State& state) {
    LargeDay day;
    CExecDetailDlg detail(day.Manager());
    detail.ShowDay(day.Day());
    QCoreApplication::processEvents();
    QScrollBar* bar = detail.Tree().verticalScrollBar();
    bar->setValue(bar->maximum());
    for (auto _ : state) detail.Tree().RepaintNow();
}
BENCHMARK(BM_RepaintScrolledToTheEndOfTheDay)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
