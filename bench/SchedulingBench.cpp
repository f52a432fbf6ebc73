#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/Clock.h"
#include "scheduling/CExpression.h"
#include "scheduling/TaskPlans.h"

namespace {

const char* const kWorkingHours = "(H>=9&H<=17)&W={1,2,3,4,5}";

// The clock stands at 2026-12-15 08:00 local time, before the planned day and month.
std::time_t PlanningMoment() {
    return *CDateTime::FromParts(2026, 12, 15, 8, 0, 0).ToTimeT();
}

void BM_PlanDaySpan2(benchmark::State& state) {
    ManualClock clock(PlanningMoment());
    const ScopedClock scoped(clock);
    CZTask task;
    task.Flags = TF_RELATIVE;
    task.Span = 2;
    task.Times = 1000000;
    task.DTSet = CDateTime::FromParts(2026, 12, 15, 8, 0, 1);
    task.Scheduled = 1;
    const CDateTime day = CDateTime::FromParts(2026, 12, 16);
    std::vector<CDateTime> runs;
    for (auto _ : state) {
        PlanDay(day, task, runs);
        benchmark::DoNotOptimize(runs.data());
    }
    state.counters["runs"] = static_cast<double>(runs.size());
}
BENCHMARK(BM_PlanDaySpan2)->Unit(benchmark::kMillisecond);

void BM_PlanMonth1000(benchmark::State& state) {
    ManualClock clock(PlanningMoment());
    const ScopedClock scoped(clock);
    std::vector<CZTask> tasks(1000);
    for (CZTask& task : tasks) {
        task.Flags = TF_ABSOLUTE | TF_CARD;
        task.ExpDT = kWorkingHours;
        task.CardText = "card";
        task.DTSet = CDateTime::FromParts(2026, 12, 15, 8, 0, 0);
        task.Scheduled = 1;
    }
    std::vector<CDateTime> runs;
    std::size_t marked = 0;
    for (auto _ : state) {
        marked = 0;
        for (CZTask& task : tasks) {
            PlanMonth(1, 2027, task, runs);
            marked += runs.size();
        }
        benchmark::DoNotOptimize(marked);
    }
    state.counters["runs"] = static_cast<double>(marked);
}
BENCHMARK(BM_PlanMonth1000)->Unit(benchmark::kMillisecond);

// One evaluation on an evaluator that has evaluated the text before, as each hour of a day's
// search does.
void BM_Evaluate(benchmark::State& state) {
    CExpression expression;
    expression.SetDateVariables(CDateTime::FromParts(2010, 3, 18, 14, 5, 0));
    expression.SetText(kWorkingHours);
    std::int32_t value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(expression.Evaluate(value));
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_Evaluate);

// The first evaluation of a text: preparing it and walking it.
void BM_EvaluateFirstTime(benchmark::State& state) {
    std::int32_t value = 0;
    for (auto _ : state) {
        CExpression expression;
        expression.SetDateVariables(CDateTime::FromParts(2010, 3, 18, 14, 5, 0));
        expression.SetText(kWorkingHours);
        benchmark::DoNotOptimize(expression.Evaluate(value));
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_EvaluateFirstTime);

}  // namespace
