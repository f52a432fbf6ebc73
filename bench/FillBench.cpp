// The fills run on every repaint of a label with such a background: one label-sized fill of
// each type.
#include <benchmark/benchmark.h>

#include "controls/FillEngine.h"

namespace {

void BM_FillLabelArea(benchmark::State& state) {
    const int fillType = static_cast<int>(state.range(0));
    FillEngine engine;
    PixelBuffer target(300, 40);
    for (auto _ : state) {
        engine.FillArea(PixelRect{0, 0, 300, 40}, target, fillType, 0xFFFFFF, 0xDFF2F2, 0xA0C3C6);
        benchmark::DoNotOptimize(target.Row(0));
    }
}
BENCHMARK(BM_FillLabelArea)->DenseRange(0, 15);

}  // namespace
