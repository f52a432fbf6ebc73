// Shows the web panel alone, at the size it has in the main window, with the configured page
// (or our own tips page). The browser is embedded after the window is shown, as the program does.
// With --report it prints, from the start of main: when the window first painted, and how long
// embedding and the first page request held the window thread; each in wall-clock time and in
// the processor time this process spent (which a machine busy with other work does not inflate).
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

#include "controls/qt/DialogUnits.h"
#include "controls/qt/FontSetup.h"
#include "webpanel/qt/BrowserLibrary.h"
#include "webpanel/qt/CADCtrl.h"
#include "webpanel/qt/WebPageAddress.h"

namespace {

long long ProcessorMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000LL + t.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Tells the demo when it has first been painted, that is, shown to the user.
class DemoWindow : public QWidget {
public:
    void OnFirstPaint(std::function<void()> firstPainted) {
        m_firstPainted = std::move(firstPainted);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), palette().window());
        if (m_firstPainted) std::exchange(m_firstPainted, nullptr)();
    }

private:
    std::function<void()> m_firstPainted;
};

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    const bool report = argc > 1 && std::strcmp(argv[1], "--report") == 0;

    BrowserLibrary::PrepareProcess();
    QApplication app(argc, argv);
    InstallFontSubstitutions();

    DemoWindow window;
    window.setWindowTitle(QStringLiteral("webpanel_demo"));
    window.setFont(DialogFont(9));
    const DialogUnits units(window.font());
    auto* panel = new CADCtrl(&window);
    panel->setFixedSize(units.X(134), units.Y(62));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(panel);

    window.OnFirstPaint([&] {
        if (report)
            std::printf("shown_ms %lld\nshown_cpu_ms %lld\n", sinceStart.elapsed(),
                        ProcessorMilliseconds());
        // Queued, so the first frame reaches the screen before the engine starts.
        QTimer::singleShot(0, &window, [&] {
            QElapsedTimer embedding;
            embedding.start();
            const long long processorBefore = ProcessorMilliseconds();
            if (panel->AttachBrowser()) {
                panel->DisplayPage(WebPageAddress());
            } else {
                std::fprintf(stderr, "webpanel_demo: no browser: %s\n",
                             BrowserLibrary::Program().Failure().c_str());
            }
            if (report) {
                std::printf("embed_cpu_ms %lld\nembed_ms %lld\n",
                            ProcessorMilliseconds() - processorBefore, embedding.elapsed());
                std::fflush(stdout);
            }
        });
    });
    window.show();
    return app.exec();
}
