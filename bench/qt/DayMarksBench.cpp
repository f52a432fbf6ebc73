// The main window refilling its calendar's day marks for a month, as it does on the window
// thread at every month change: the manager's month plan over every task, then the calendar's
// marked days. The store holds the given number of absolute card tasks (weekdays at 9:30 and
// 17:30, ending 30 days after they were made) and as many relative command tasks, which mark
// nothing. The clock stands on Monday 2027-03-01, so the month and its marks are the same on
// every run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

#include "bench/TaskTableFill.h"
#include "bench/qt/BenchPrompts.h"
#include "calendar/qt/CCalendar.h"
#include "platform/Clock.h"
#include "scheduling/CDateTime.h"
#include "ui/CTockwellDlg.h"
#include "webpanel/qt/BrowserLibrary.h"

namespace {

void BM_RefreshDayMarks(benchmark::State& state) {
    const int cardTasks = static_cast<int>(state.range(0));
    ManualClock clock(*CDateTime::FromParts(2027, 3, 1, 8, 0, 0).ToTimeT());
    const ScopedClock scoped(clock);
    BenchDir dir;
    FillTaskTable(dir.Store(), 2 * cardTasks, CDateTime::Now().Value());
    SilentPrompts prompts;
    BrowserLibrary noBrowser(dir.Store() + ".no-browser.so");
    CTockwellDlg dialog(CTockwellDlg::Options{dir.Store(), false, &prompts, &noBrowser});
    QCoreApplication::processEvents();
    for (auto _ : state) dialog.RefreshDayMarks(2027, 3);
    state.counters["marks"] = static_cast<double>(dialog.Calendar()->MarkedDays().size());
}
BENCHMARK(BM_RefreshDayMarks)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
