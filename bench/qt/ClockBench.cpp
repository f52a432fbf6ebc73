// One paint of the analog clock, which repaints once a second all day: the picture a paint
// shows (time read, dial copied, hands drawn, image made) at pixel ratios 1 and 1.5, and a
// whole repaint of the shown clock through Qt.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include "controls/qt/CXAnalogClock.h"
#include "platform/Clock.h"

namespace {

constexpr std::time_t kMoment = 1'800'000'000;

void UseOurPictures(CXAnalogClock& clock) {
    clock.UseFaceImages(CXAnalogClock::kFacePicture, CXAnalogClock::kDateBoxPicture);
    clock.SetTransparentColour(0xFF00FF);
    clock.resize(88, 105);
}

void BM_ClockPicture(benchmark::State& state) {
    const qreal ratio = static_cast<qreal>(state.range(0)) / 10;
    ManualClock time(kMoment);
    ScopedClock inForce(time);
    CXAnalogClock clock;
    UseOurPictures(clock);
    for (auto _ : state) {
        time.Advance(1);  // a new second each time, as the tick brings
        QImage image = clock.RenderClock(ratio);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ClockPicture)->Arg(10)->Arg(15)->Unit(benchmark::kMicrosecond);

void BM_ClockRepaint(benchmark::State& state) {
    ManualClock time(kMoment);
    ScopedClock inForce(time);
    QWidget window;
    auto* clock = new CXAnalogClock(&window);
    UseOurPictures(*clock);
    window.resize(120, 140);
    window.show();
    for (int i = 0; i < 100 && !window.windowHandle()->isExposed(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    if (!window.windowHandle()->isExposed()) {
        state.SkipWithError("the window was never shown");
        return;
    }
    for (auto _ : state) {
        time.Advance(1);
        clock->repaint();
    }
}
BENCHMARK(BM_ClockRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
