// The task manager's timers on the real clock: how late a run starts, and the cost of arming.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "runtime/CZTaskManager.h"
#include "tests/TestWindowThread.h"

namespace {

using std::chrono::system_clock;

constexpr int kTasks = 10000;

class CountingWindow final : public ITaskNotifyWindow {
public:
    void OnTaskMessage(TaskMessage, std::intptr_t, CZTask*) override {
        ++messages;
        if (busyMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(busyMs.load()));
    }
    void OnCommandFailed(const std::string&, const std::string&) override {}
    std::atomic<long> messages = 0;
    // How long the window takes over each notice, as a window busy drawing would.
    std::atomic<int> busyMs = 0;
};

// Notes when each run started, by the wall clock.
class TimingLauncher final : public CommandLauncher {
public:
    Result Launch(const std::string&, const std::optional<std::string>&) override {
        const auto now = system_clock::now();
        std::lock_guard lock(m_mutex);
        m_starts.push_back(now);
        return {true, {}};
    }
    std::vector<system_clock::time_point> Starts() {
        std::lock_guard lock(m_mutex);
        return m_starts;
    }

private:
    std::mutex m_mutex;
    std::vector<system_clock::time_point> m_starts;
};

// A store file of its own for one benchmark, removed afterwards.
class BenchStore {
public:
    BenchStore()
        : m_path(std::filesystem::temp_directory_path() /
                 ("tockwell-runtime-bench-" + std::to_string(getpid()) + ".mdb")) {}
    ~BenchStore() { std::filesystem::remove(m_path); }
    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

// A relative command task that first runs `span` seconds after `set` and then every span.
std::unique_ptr<CZTask> RepeatingTask(std::time_t set, int span) {
    auto task = std::make_unique<CZTask>();
    task->DTSet = CDateTime::FromTimeT(set);
    task->Flags = TF_RELATIVE | TF_COMMAND;
    task->Span = span;
    task->Times = 1'000'000;
    task->CMD = "notify-send \"喝水\"";
    return task;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

// 10,000 tasks armed hours ahead, and forty that run every two seconds (twenty at each whole
// second) for eight seconds. A run is due at a whole second of the wall clock; the counters
// give how long after it Execute started, with a real window thread taking the notifications.
// The argument is how many milliseconds the window takes over each notice: a run must not
// wait for the window to take note of the runs before it.
void BM_FireLatency(benchmark::State& state) {
    BenchStore store;
    TestWindowThread window;
    SyncDelivery delivery([&](SyncDelivery::Work work) { window.Post(std::move(work)); },
                          window.Id());
    CountingWindow notices;
    auto launcher = std::make_unique<TimingLauncher>();
    TimingLauncher* timing = launcher.get();
    auto manager = std::make_unique<CZTaskManager>(store.Path(), std::move(launcher));
    window.Run([&] {
        manager->Init(&notices, &delivery);
        const std::time_t now = std::time(nullptr);
        for (int i = 0; i < kTasks; ++i) manager->AddTask(RepeatingTask(now, 3600 + i), false);
        for (int i = 0; i < 40; ++i) manager->AddTask(RepeatingTask(now - i % 2, 2), false);
        return 0;
    });
    notices.busyMs = static_cast<int>(state.range(0));
    for (auto _ : state) std::this_thread::sleep_for(std::chrono::seconds(8));
    const auto starts = timing->Starts();  // the launcher goes with the manager
    notices.busyMs = 0;
    window.Run([&] {
        manager.reset();
        return 0;
    });

    std::vector<double> lateness;
    for (const auto start : starts) {
        const auto due = std::chrono::floor<std::chrono::seconds>(start);
        lateness.push_back(std::chrono::duration<double, std::milli>(start - due).count());
    }
    state.counters["runs"] = static_cast<double>(lateness.size());
    state.counters["p50_ms"] = Percentile(lateness, 0.50);
    state.counters["p99_ms"] = Percentile(lateness, 0.99);
}
BENCHMARK(BM_FireLatency)
    ->Arg(0)
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arming 10,000 tasks and then disarming them, on the window thread. The memory counter is
// what the manager holds for each armed task: the task with its texts, its timer and records.
void BM_ArmDisarm10k(benchmark::State& state) {
    BenchStore store;
    CountingWindow notices;
    CZTaskManager manager(store.Path(), std::make_unique<TimingLauncher>());
    manager.Init(&notices, nullptr);
    const std::size_t heapBefore = mallinfo2().uordblks;
    const std::time_t now = std::time(nullptr);
    std::vector<CZTask*> tasks;
    for (int i = 0; i < kTasks; ++i) {
        auto task = RepeatingTask(now, 3600 + i);
        tasks.push_back(task.get());
        manager.AddTask(std::move(task), false);
    }
    const std::size_t heapArmed = mallinfo2().uordblks;
    for (CZTask* task : tasks) manager.Disarm(task);

    for (auto _ : state) {
        for (CZTask* task : tasks) manager.Arm(task);
        for (CZTask* task : tasks) manager.Disarm(task);
    }
    state.counters["bytes_per_armed_task"] =
        static_cast<double>(heapArmed - heapBefore) / static_cast<double>(kTasks);
}
BENCHMARK(BM_ArmDisarm10k)->Unit(benchmark::kMillisecond)->UseRealTime();

// A program that runs for months re-arms its waiting tasks after every midnight: 100 tasks with
// no run on any day (hour 25), over 400 midnights of a test clock. The counter is what the heap
// gains per midnight after the first 40, which holds nothing of the days gone by when it is 0.
void BM_MidnightRearmMemory(benchmark::State& state) {
    constexpr int kWaiting = 100;
    constexpr int kWarmUpDays = 40;
    constexpr int kDays = 400;
    constexpr std::time_t kDay = 24 * 60 * 60;
    // Noon UTC, so that each step lands in the next local day whatever the zone.
    ManualClock clock(1'767'268'800);  // 2026-01-01 12:00 UTC
    const ScopedClock useClock(clock);
    BenchStore store;
    CountingWindow notices;
    CZTaskManager manager(store.Path(), std::make_unique<TimingLauncher>());
    manager.Init(&notices, nullptr);
    for (int i = 0; i < kWaiting; ++i) {
        auto task = std::make_unique<CZTask>();
        task->DTSet = CDateTime::FromTimeT(clock.Now() - i);
        task->Flags = TF_ABSOLUTE | TF_COMMAND;
        task->ExpDT = "H={25}";
        task->CMD = "notify-send \"看日程\"";
        manager.AddTask(std::move(task), false);
    }
    std::size_t heapWarm = 0;
    for (auto _ : state) {
        for (int day = 0; day < kDays; ++day) {
            if (day == kWarmUpDays) {
                malloc_trim(0);
                heapWarm = mallinfo2().uordblks;
            }
            // Each waiting task is reported once more when the day timer has re-armed it.
            const long expected = notices.messages + kWaiting;
            clock.Advance(kDay);
            manager.ClockChanged();
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (notices.messages < expected) {
                if (std::chrono::steady_clock::now() > giveUp) {
                    state.SkipWithError("the waiting tasks were not armed again at midnight");
                    return;
                }
                std::this_thread::yield();
            }
        }
    }
    malloc_trim(0);
    state.counters["tasks"] = static_cast<double>(manager.TaskCount());
    state.counters["heap_bytes_per_midnight"] =
        (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heapWarm)) /
        (kDays - kWarmUpDays);
}
BENCHMARK(BM_MidnightRearmMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
