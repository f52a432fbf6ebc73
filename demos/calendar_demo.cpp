// Shows the month calendar at the current month, with a few days marked as having tasks: step
// the years with "<" and ">", press the title and drag to a month, go back with the today item.
// A click on a day shows it in the window title. Optional arguments: the window's width and
// height.
#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include "calendar/qt/CCalendar.h"
#include "calendar/qt/SampleDayMarks.h"
#include "controls/qt/FontSetup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    const QStringList args = QApplication::arguments();
    const int width = args.size() > 2 ? args[1].toInt() : 700;
    const int height = args.size() > 2 ? args[2].toInt() : 500;

    QWidget window;
    window.setWindowTitle(QStringLiteral("calendar_demo"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* calendar = new CCalendar;
    MarkSampleDaysEveryMonth(calendar);
    if (!calendar->CreateCalendar(QRect(0, 0, width - 8, height - 8), &window)) return 1;
    calendar->SetGridColour(MakeColourRef(227, 80, 227));
    calendar->SetGridLines(true);
    calendar->SetDayClickCallback(
        [&window](DateKey key, void*) {
            window.setWindowTitle(QStringLiteral("calendar_demo: %1-%2-%3")
                                      .arg(DateKeyYear(key))
                                      .arg(DateKeyMonth(key), 2, 10, QLatin1Char('0'))
                                      .arg(DateKeyDay(key), 2, 10, QLatin1Char('0')));
        },
        nullptr);
    layout->addWidget(calendar);
    calendar->show();

    window.resize(width, height);
    window.show();
    return app.exec();
}
