#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "runtime/CZTaskManager.h"
#include "scheduling/CExpression.h"
#include "scheduling/TaskPlans.h"

namespace {

const char* const kWorkingHours = "(H>=9&H<=17)&W={1,2,3,4,5}";
// Two reminders of the same shape, one on Gregorian dates and one on lunar dates (中秋 and 除夕).
const char* const kGregorianDays = "(M==9&&D==25||M==12&&D==31)&H==20";
const char* const kLunarDays = "(m==8&&d==15||m==12&&d==n)&H==20";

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

CZTask CardTask(std::string expression) {
    CZTask task;
    task.Flags = TF_ABSOLUTE | TF_CARD;
    task.ExpDT = std::move(expression);
    task.CardText = "card";
    task.DTSet = CDateTime::FromParts(2026, 12, 15, 8, 0, 0);
    task.Scheduled = 1;
    return task;
}

// The month plan of every task for January 2027, made as the calendar makes it: with one
// planner for the month.
void PlanMonthOfEach(benchmark::State& state, std::vector<CZTask>& tasks) {
    ManualClock clock(PlanningMoment());
    const ScopedClock scoped(clock);
    std::vector<CDateTime> runs;
    std::size_t marked = 0;
    for (auto _ : state) {
        marked = 0;
        MonthPlanner planner(1, 2027);
        for (CZTask& task : tasks) {
            planner.Plan(task, runs);
            marked += runs.size();
        }
        benchmark::DoNotOptimize(marked);
    }
    state.counters["runs"] = static_cast<double>(marked);
}

// 1,000 card tasks with the given condition.
void PlanMonthOf1000(benchmark::State& state, const char* expression) {
    std::vector<CZTask> tasks(1000, CardTask(expression));
    PlanMonthOfEach(state, tasks);
}

void BM_PlanMonth1000(benchmark::State& state) {
    PlanMonthOf1000(state, kWorkingHours);
}
BENCHMARK(BM_PlanMonth1000)->Unit(benchmark::kMillisecond);

// The same with each task's month planned on its own, as the plan-month command plans one.
void BM_PlanMonth1000OneByOne(benchmark::State& state) {
    ManualClock clock(PlanningMoment());
    const ScopedClock scoped(clock);
    std::vector<CZTask> tasks(1000, CardTask(kWorkingHours));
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
BENCHMARK(BM_PlanMonth1000OneByOne)->Unit(benchmark::kMillisecond);

// Working hours on the first twenty days of each lunar month.
void BM_PlanMonth1000Lunar(benchmark::State& state) {
    PlanMonthOf1000(state, "(H>=9&H<=17)&d<=20");
}
BENCHMARK(BM_PlanMonth1000Lunar)->Unit(benchmark::kMillisecond);

// Tasks that run on a few days of the month only look at every hour of every other day: 腊八,
// 除夕 and 冬至, and a Gregorian task of the same shape for comparison.
void BM_PlanMonth1000LunarFewDays(benchmark::State& state) {
    PlanMonthOf1000(state, "(m==12&&(d==8||d==n)||j==24)&(H>=9&H<=17)");
}
BENCHMARK(BM_PlanMonth1000LunarFewDays)->Unit(benchmark::kMillisecond);
void BM_PlanMonth1000GregorianFewDays(benchmark::State& state) {
    PlanMonthOf1000(state, "(M==1&&(D==15||D==31)||D==22)&(H>=9&H<=17)");
}
BENCHMARK(BM_PlanMonth1000GregorianFewDays)->Unit(benchmark::kMillisecond);

// Ten thousand card tasks with conditions of the shapes people write, no two alike: hours on
// weekdays, every k-th day, lunar days, festivals and solar terms, and Gregorian days.
std::vector<CZTask> CardTasksWithDistinctConditions() {
    std::mt19937 random(10000);
    const auto pick = [&](int low, int high) {
        return std::to_string(std::uniform_int_distribution<int>(low, high)(random));
    };
    std::set<std::string> texts;
    while (texts.size() < 10000) {
        const std::string from = pick(0, 12);
        const std::string to = pick(12, 23);
        switch (texts.size() % 5) {
            case 0:
                texts.insert("H==" + pick(0, 23) + "&W={" + pick(0, 6) + "," + pick(0, 6) + "," +
                             pick(0, 6) + "}");
                break;
            case 1:
                texts.insert("(H>=" + from + "&H<=" + to + ")&D%" + pick(2, 9) + "==" + pick(0, 1));
                break;
            case 2:
                texts.insert("(H>=" + from + "&H<=" + to + ")&d<=" + pick(1, 30));
                break;
            case 3:
                texts.insert("(m==" + pick(1, 12) + "&&d==" + pick(1, 30) + "||j==" + pick(1, 24) +
                             ")&H==" + pick(0, 23));
                break;
            default:
                texts.insert("(D==" + pick(1, 31) + "||D==" + pick(1, 31) + ")&H>=" + from);
                break;
        }
    }
    std::vector<CZTask> tasks;
    for (const std::string& text : texts) tasks.push_back(CardTask(text));
    return tasks;
}

// The calendar's month marks for 10,000 card tasks.
void BM_PlanMonth10k(benchmark::State& state) {
    std::vector<CZTask> tasks = CardTasksWithDistinctConditions();
    PlanMonthOfEach(state, tasks);
}
BENCHMARK(BM_PlanMonth10k)->Unit(benchmark::kMillisecond);

class SilentWindow final : public ITaskNotifyWindow {
public:
    void OnTaskMessage(TaskMessage, std::intptr_t, CZTask*) override {}
    void OnCommandFailed(const std::string&, const std::string&) override {}
};

// The same month marks asked of the task manager, as the calendar asks for them: the tasks are
// armed, and each is planned on a copy taken under the manager's lock.
void BM_MonthPlan10k(benchmark::State& state) {
    ManualClock clock(PlanningMoment());
    const ScopedClock scoped(clock);
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() /
        ("tockwell-month-bench-" + std::to_string(getpid()) + ".mdb");
    SilentWindow window;
    {
        CZTaskManager manager(store.string());
        manager.Init(&window, nullptr);
        for (CZTask& task : CardTasksWithDistinctConditions())
            manager.AddTask(std::make_unique<CZTask>(task), false);
        CZTaskManager::MonthPlanMap plan;
        for (auto _ : state) {
            plan.clear();
            manager.MonthPlan(plan, 2027, 1);
            benchmark::DoNotOptimize(plan.size());
        }
        state.counters["runs"] = static_cast<double>(plan.size());
    }
    std::filesystem::remove(store);
}
BENCHMARK(BM_MonthPlan10k)->Unit(benchmark::kMillisecond);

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

// A day's variables set and one evaluation, a new day each time, as a plan does at each day it
// visits: the Gregorian text reads Y M D W H only, the lunar one also converts the day to the
// lunar calendar and looks up its solar term (the year's terms are computed before timing).
void EvaluateOnEachDay(benchmark::State& state, const char* text) {
    std::vector<CDateTime> days;
    for (int day = 0; day < 365; ++day) {
        days.push_back(CDateTime::FromParts(2026, 1, 1, 20) + CDateTimeSpan(day));
    }
    CExpression expression;
    expression.SetText(text);
    expression.SetDateVariables(days.front());
    std::int32_t value = 0;
    expression.Evaluate(value);
    std::size_t next = 0;
    for (auto _ : state) {
        expression.SetDateVariables(days[next]);
        next = next + 1 == days.size() ? 0 : next + 1;
        benchmark::DoNotOptimize(expression.Evaluate(value));
        benchmark::DoNotOptimize(value);
    }
}
void BM_EvaluateOnEachDayGregorian(benchmark::State& state) {
    EvaluateOnEachDay(state, kGregorianDays);
}
BENCHMARK(BM_EvaluateOnEachDayGregorian);
void BM_EvaluateOnEachDayLunar(benchmark::State& state) {
    EvaluateOnEachDay(state, kLunarDays);
}
BENCHMARK(BM_EvaluateOnEachDayLunar);

// One evaluation again on the same day, as each further hour of a day's search does.
void EvaluateAgain(benchmark::State& state, const char* text) {
    CExpression expression;
    expression.SetDateVariables(CDateTime::FromParts(2026, 9, 25, 20, 0, 0));
    expression.SetText(text);
    std::int32_t value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(expression.Evaluate(value));
        benchmark::DoNotOptimize(value);
    }
}
void BM_EvaluateAgainGregorian(benchmark::State& state) {
    EvaluateAgain(state, kGregorianDays);
}
BENCHMARK(BM_EvaluateAgainGregorian);
void BM_EvaluateAgainLunar(benchmark::State& state) {
    EvaluateAgain(state, kLunarDays);
}
BENCHMARK(BM_EvaluateAgainLunar);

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
