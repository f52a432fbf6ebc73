/*
 * Times turning each covered day into its lunar date and day text; the days are listed before
 * timing starts, so stepping through the calendar is not measured.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "calendar/LunarCalendar.h"
#include "calendar/LunarNames.h"
#include "calendar/SolarDate.h"

namespace {

// Every day the lunar tables cover, 1901-01-01 to 2051-02-10, as a month view would ask.
void BM_LunarSweep(benchmark::State& state) {
    std::vector<SolarDate> days;
    for (SolarDate day{1901, 1, 1}; day <= SolarDate{2051, 2, 10}; day = NextSolarDay(day)) {
        days.push_back(day);
    }
    for (auto _ : state) {
        for (const SolarDate& day : days) {
            // The listed days must stay within the tables, because the result is dereferenced
            // without a test for empty.
            const std::optional<LunarDate> lunar = SolarToLunar(day.year, day.month, day.day);
            benchmark::DoNotOptimize(LunarDayText(lunar->month, lunar->day));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(days.size()));
    state.counters["days"] = static_cast<double>(days.size());
}
BENCHMARK(BM_LunarSweep)->Unit(benchmark::kMillisecond);

}  // namespace
