// Shows the analog clock for a look by eye: at the face's own size, as the main window holds
// it, and in a larger place, where the rest shows the background colour (here a pale blue, to
// show the place). Both are set up as the main window sets its clock (our face and date box,
// magenta left out); the first takes the window's colour as background, so that the face's
// rounded corners blend into the window.
// usage: clock_demo [--at HH:MM:SS]   (--at stops the clock at that time, for screenshots)
#include <QApplication>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>

#include "controls/qt/CPPDrawManager.h"
#include "controls/qt/CXAnalogClock.h"
#include "controls/qt/FontSetup.h"
#include "platform/Clock.h"

namespace {

constexpr ColourRef kPaleBlue = 0xF4E4D8;

// Today at the given local time.
std::optional<std::time_t> TodayAt(const QString& text) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^(\\d{1,2}):(\\d{2}):(\\d{2})$")).match(text);
    if (!match.hasMatch()) return std::nullopt;
    const std::time_t now = CurrentClock().Now();
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = match.captured(1).toInt();
    local.tm_min = match.captured(2).toInt();
    local.tm_sec = match.captured(3).toInt();
    local.tm_isdst = -1;
    if (local.tm_hour > 23 || local.tm_min > 59 || local.tm_sec > 59) return std::nullopt;
    return std::mktime(&local);
}

CXAnalogClock* MakeClock(QWidget* parent, QSize size, ColourRef background) {
    auto* clock = new CXAnalogClock(parent);
    clock->UseFaceImages(CXAnalogClock::kFacePicture, CXAnalogClock::kDateBoxPicture);
    clock->SetTransparentColour(0xFF00FF);
    clock->SetBackgroundColour(background);
    clock->setFixedSize(size);
    clock->StartTick();
    return clock;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutions();

    std::unique_ptr<ManualClock> stopped;
    std::optional<ScopedClock> stoppedInForce;
    const QStringList arguments = app.arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("--at"));
    if (at >= 0) {
        const std::optional<std::time_t> moment =
            at + 1 < arguments.size() ? TodayAt(arguments[at + 1]) : std::nullopt;
        if (!moment) {
            std::fprintf(stderr, "usage: clock_demo [--at HH:MM:SS]\n");
            return 2;
        }
        stopped = std::make_unique<ManualClock>(*moment);
        stoppedInForce.emplace(*stopped);
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("clock_demo"));
    auto* row = new QHBoxLayout(&window);
    const ColourRef windowColour = CPPDrawManager::FromQColor(window.palette().window().color());
    CXAnalogClock* own = MakeClock(&window, QSize(88, 105), windowColour);
    row->addWidget(own, 0, Qt::AlignTop);
    row->addWidget(MakeClock(&window, own->sizeHint() + QSize(60, 40), kPaleBlue), 0, Qt::AlignTop);
    window.show();
    return app.exec();
}
