// The month calendar: building one month and painting it into an offscreen image at a client
// size of 700 x 500, with four marked days.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include "calendar/qt/CCalendar.h"
#include "calendar/qt/SampleDayMarks.h"

namespace {

void BM_CalendarBuildAndPaintMonth(benchmark::State& state) {
    // Never shown, so the only paint is the one into the image.
    QWidget owner;
    auto* calendar = new CCalendar;
    MarkSampleDaysEveryMonth(calendar);
    calendar->CreateCalendar(QRect(0, 0, 702, 502), &owner);  // a client of 700 x 500
    calendar->SetGridColour(MakeColourRef(227, 80, 227));
    QCoreApplication::processEvents();
    QImage target(calendar->size(), QImage::Format_RGB32);

    int month = 0;
    for (auto _ : state) {
        // Another month every time; the header's posted change builds it.
        calendar->Header()->ShowMonth(2000 + month / 12 % 50, month % 12 + 1);
        QCoreApplication::processEvents();
        if (calendar->ShownMonth() != month % 12 + 1) {
            state.SkipWithError("the month was not built");
            break;
        }
        ++month;
        calendar->render(&target);
    }
    benchmark::DoNotOptimize(target.constBits());
    state.counters["months"] = month;
}
BENCHMARK(BM_CalendarBuildAndPaintMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
