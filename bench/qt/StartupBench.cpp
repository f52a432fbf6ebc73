// Start-up of the main window, from construction to the shown window, with an empty store and
// with 10,000 stored tasks; the process's resident memory once the window shows, and the part of
// it that is the heap in use (the rest is mostly the libraries' and fonts' mapped pages).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <malloc.h>
#include <unistd.h>
#include <fstream>
#include <memory>

#include "bench/TaskTableFill.h"
#include "bench/qt/BenchPrompts.h"
#include "controls/qt/FontSetup.h"
#include "scheduling/CDateTime.h"
#include "ui/CTockwellDlg.h"
#include "webpanel/qt/BrowserLibrary.h"

namespace {

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

void BM_StartupToShownWindow(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    BenchDir dir;
    if (tasks > 0) FillTaskTable(dir.Store(), tasks, CDateTime::Now().Value());
    SilentPrompts prompts;
    // The browser engine starts after the window shows, outside what is measured here.
    BrowserLibrary noBrowser(dir.Store() + ".no-browser.so");
    double resident = 0;
    double heap = 0;
    for (auto _ : state) {
        auto dialog = std::make_unique<CTockwellDlg>(
            CTockwellDlg::Options{dir.Store(), false, &prompts, &noBrowser});
        dialog->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        resident = ResidentMiB();
        const struct mallinfo2 use = mallinfo2();
        heap = static_cast<double>(use.uordblks + use.hblkhd) / (1024.0 * 1024.0);
        dialog.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["resident_MiB"] = resident;
    state.counters["heap_MiB"] = heap;
}
BENCHMARK(BM_StartupToShownWindow)
    ->Arg(0)
    ->Arg(10000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
